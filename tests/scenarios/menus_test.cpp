#include <gtest/gtest.h>

#include "scenarios/sandbox.hpp"

namespace aircup::scenario {
namespace {

// One headless game after another on the same data folder and display.
struct Session {
    explicit Session(std::string display = "1920x1080") : display(std::move(display)) {}

    // Runs the script and returns the dump it ends with.
    nlohmann::json run(const std::string& script) {
        box.write("script.txt", script + "dump end.json\n");
        const RunResult r = box.run(
            {"--headless", "--display", display, "--data-dir", "data", "--script", "script.txt"});
        EXPECT_EQ(r.status, 0) << r.err;
        return box.json("end.json");
    }
    std::string ini() const { return box.read("data/gameinfo.ini"); }

    Sandbox box;
    std::string display;
};

TEST(MenusScenario, SettingsAreChangedOnPressAndSavedWhenTheBackKeyLeaves) {
    Session s("1280x800");
    const nlohmann::json menu = s.run("frames 1\n");
    const auto& box = entity(menu, "settingsbutton")["bbox"];
    ASSERT_NE(box[0], box[2]) << "the settings button has no area to hit";
    const std::string toSettings = "tap " + entityPixel(menu, "settingsbutton") + "\nframes 1\n";
    const nlohmann::json settings = s.run(toSettings);
    ASSERT_EQ(settings["screen"], "wcsettings");

    const std::string presses = "tap " + entityPixel(settings, "playduration") + "\ntap " +
                                entityPixel(settings, "difficultybutton") + "\ntap " +
                                entityPixel(settings, "resolutionbutton") + "\n";
    const nlohmann::json refused = s.run(toSettings + presses + "frames 10\n");
    EXPECT_EQ(entity(refused, "resolutionbutton")["refusing"], 1);
    EXPECT_EQ(refused["globals"]["res"], 1);
    EXPECT_EQ(refused["globals"]["playsec"], 30);
    EXPECT_EQ(refused["globals"]["dif"], 3);

    const nlohmann::json back = s.run(toSettings + presses + "key back\nframes 2\n");
    EXPECT_EQ(back["screen"], "wcmainmenu");
    const std::string ini = s.ini();
    for (const char* line : {"playsec = 30", "dif = 3", "res = 1", "rando = 0", "mute = 0"})
        EXPECT_NE(ini.find(line), std::string::npos) << line << " in\n" << ini;
}

// Whether any number in a dump is missing (JSON has no NaN or infinity: they dump as null).
bool holdsNull(const nlohmann::json& j) {
    if (j.is_null()) return true;
    if (!j.is_structured()) return false;
    for (const auto& child : j)
        if (holdsNull(child)) return true;
    return false;
}

// Hand-edited settings far beyond what the game offers read as the nearest sound values: the
// settings' own extremes, the last nation of the picker. Nothing in the game turns into NaN
// (and no number is cast beyond int, which the sanitizer build would stop at).
TEST(MenusScenario, StoredSettingsBeyondReasonReadAsTheNearestSoundOnes) {
    struct Case {
        const char* stored;
        double playsec, dif, res;
        const char* centred;  // the nation the picker opens on
    };
    const Case cases[] = {
        {"[WC]\nplaysec = 1e308\ndif = 1e308\nres = 7\n[lastc]\nmid = 1e300\n", 300, 5, 2,
         "United States"},
        // Automatic resolution (0) on this small display chooses the 1280 layout (1).
        {"[WC]\nplaysec = -1e308\ndif = -4\nres = -3\n[lastc]\nmid = -1e300\n", 25, 0, 1,
         "Algeria"},
    };
    for (const Case& c : cases) {
        Session s("640x360");
        std::filesystem::create_directories(s.box.path("data"));
        s.box.write("data/gameinfo.ini", c.stored);
        const nlohmann::json menu = s.run("frames 1\n");
        EXPECT_EQ(menu["globals"]["playsec"], c.playsec) << c.stored;
        EXPECT_EQ(menu["globals"]["dif"], c.dif) << c.stored;
        EXPECT_EQ(menu["globals"]["res"], c.res) << c.stored;
        const nlohmann::json pick = s.run("autoplay on\nuntil wcpick 500\nframes 2\n");
        const double middle = pick["screen_size"][0].get<double>() / 2;
        std::string centred;
        for (const auto& e : pick["entities"])
            if (e["type"] == "object_picker" && e["x"] == middle) centred = e["nation"];
        EXPECT_EQ(centred, c.centred) << c.stored;
        const nlohmann::json match = s.run("autoplay on\nuntil wmplayground 5000\nframes 100\n");
        EXPECT_FALSE(holdsNull(match)) << c.stored;
    }
}

TEST(MenusScenario, FlickThePickerPickANationAndArriveAtTheCup) {
    Session s;
    const nlohmann::json menu = s.run("frames 1\n");
    const std::string toPicker = "tap " + entityPixel(menu, "playbutton") + "\nframes 1\n";
    const nlohmann::json picker = s.run(toPicker);
    ASSERT_EQ(picker["screen"], "wcpick");
    EXPECT_EQ(entity(picker, "planner2")["opponents"],
              (std::vector<std::string>{"Algeria", "Russia", "South Korea"}));

    const std::string flick =
        "down 0 900 700\nframes 1\nmove 0 1000 700\nframes 1\n"
        "move 0 1400 700\nframes 1\nup 0\nframes 300\n";
    const nlohmann::json glided = s.run(toPicker + flick);
    std::string centred;
    for (const auto& e : glided["entities"])
        if (e["type"] == "object_picker" && e["x"] == 960) centred = e["nation"];
    ASSERT_FALSE(centred.empty()) << "nothing stands exactly at the centre";
    EXPECT_NE(centred, "Belgium");
    EXPECT_EQ(entity(glided, "planner2")["nation"], centred);

    const nlohmann::json cup = s.run(toPicker + flick + "tap 960 700\nuntil wcmain 10\n");
    EXPECT_EQ(cup["globals"]["playerlist"], std::vector<std::string>{centred});
    EXPECT_NE(cup["planner"], nullptr);
    EXPECT_NE(s.ini().find("tournamentssplayed = 1"), std::string::npos) << s.ini();
}

// A window can hand over a press, its moves and the release in one frame's events: the swipe
// moved far from where it went down, so it is no tap.
TEST(MenusScenario, ASwipeThatArrivesAllAtOnceIsNoTap) {
    Session s;
    const nlohmann::json menu = s.run("frames 1\n");
    const std::string swipe = "tap " + entityPixel(menu, "playbutton") +
                              "\nframes 1\ndown 0 1300 700\nmove 0 1100 700\n"
                              "move 0 900 700\nmove 0 700 700\nup 0\nframes 5\n";
    const nlohmann::json after = s.run(swipe);
    EXPECT_EQ(after["screen"], "wcpick");
    EXPECT_TRUE(after["globals"]["playerlist"].empty());
}

TEST(MenusScenario, TwoPlayersRegisterByNameAndStartTheCup) {
    Session s;
    const nlohmann::json menu = s.run("frames 1\n");
    const std::string toPicker = "tap " + entityPixel(menu, "playbutton") + "\nframes 1\n";
    const nlohmann::json picker = s.run(toPicker);
    const std::string toggle = "tap " + entityPixel(picker, "toggle_multiplayer") + "\n";
    const nlohmann::json hint = s.run(toPicker + toggle);
    EXPECT_EQ(entity(hint, "toggle_multiplayer")["hint"], 1);

    const std::string gotIt = "tap " + pixel(picker, 1920 * 0.8, 1080 * 0.8) + "\n";
    // One nation to the right: a slow drag of one spacing, then the glide settles.
    const std::string nextNation =
        "down 0 1200 700\nframes 1\nmove 0 1100 700\nframes 1\nmove 0 1000 700\nframes 1\n"
        "move 0 900 700\nframes 1\nmove 0 876 700\nframes 1\nmove 0 876 700\nframes 1\nup 0\n"
        "frames 120\n";
    const std::string script = toPicker + toggle + gotIt +
                               "answer Alexandra Kowalczyk\ntap 960 700\nframes 2\n" + nextNation +
                               "cancel\ntap 960 700\nframes 2\nanswer Bob\ntap 960 700\n"
                               "frames 2\ntap " +
                               entityPixel(picker, "pickbutton") + "\nuntil wcmain 10\n";
    const nlohmann::json cup = s.run(script);
    ASSERT_EQ(cup["screen"], "wcmain");
    const auto& list = cup["globals"]["playerlist"];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], "Belgium");
    EXPECT_EQ(cup["globals"]["playerteams"]["Belgium"], "Alexandra Ko");
    EXPECT_EQ(cup["globals"]["playerteams"][list[1].get<std::string>()], "Bob");
    EXPECT_EQ(cup["messages"],
              std::vector<std::string>{"You must enter something\nPlayer not registered"});
    EXPECT_NE(s.ini().find("gotm = 1"), std::string::npos);
    EXPECT_EQ(s.ini().find("tournamentssplayed"), std::string::npos);
}

}  // namespace
}  // namespace aircup::scenario
