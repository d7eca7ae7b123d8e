// Without a pointer: the arrows move the focus, Enter presses what it is on, the arrows steer
// the paddle in a match. Played through the script runner on the real binary.

#include <gtest/gtest.h>

#include <string>

#include "scenarios/sandbox.hpp"

namespace aircup::scenario {
namespace {

std::string keys(const std::string& name, int times, int gap = 3) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += "key " + name + "\nframes " + std::to_string(gap) + "\n";
    return out;
}

std::string focusType(const nlohmann::json& dump) {
    return dump.contains("focus") ? dump["focus"]["type"].get<std::string>() : "";
}

TEST(KeysScenario, TheKeysAloneTakeAPlayerFromTheMenuIntoTheCupsFirstMatch) {
    Sandbox box;
    // Settings first: the shortest match, then back to the menu by its back button.
    std::string script = "frames 2\n" + keys("down", 2) + "dump menu.json\n" + keys("enter", 1) +
                         "frames 2\ndump settings.json\n" + keys("enter", 6) + keys("down", 1) +
                         "dump back.json\n" + keys("enter", 1) + "frames 3\ndump again.json\n";
    // Back on the menu the focus is on Play again: Play, two nations on, and the pick.
    script += keys("enter", 1) + "frames 40\n" + keys("right", 2, 60) + "dump picker.json\n" +
              keys("enter", 1) + "frames 3\ndump cup.json\n";
    // The hint's "got it", then the first fixture; on the pitch the arrows steer the paddle.
    script += keys("enter", 1) + "dump played.json\n" + keys("enter", 1) + "frames 5\n" +
              "dump pitch.json\nhold up\nframes 10\nrelease up\nframes 2\ndump steered.json\n";
    const RunResult r = box.script(script, {"--seed", "4"});
    ASSERT_EQ(r.status, 0) << r.err;

    const nlohmann::json menu = box.json("menu.json");
    EXPECT_EQ(focusType(menu), "settingsbutton") << "the first arrow shows, the next moves";
    EXPECT_EQ(box.json("settings.json")["screen"], "wcsettings");
    EXPECT_EQ(focusType(box.json("back.json")), "settingsback");
    const nlohmann::json again = box.json("again.json");
    EXPECT_EQ(again["screen"], "wcmainmenu");
    EXPECT_EQ(again["globals"]["playsec"], 15);
    EXPECT_EQ(focusType(again), "playbutton");
    const nlohmann::json picker = box.json("picker.json");
    EXPECT_EQ(focusType(picker), "object_picker");
    EXPECT_EQ(box.json("cup.json")["screen"], "wcmain");
    EXPECT_EQ(box.json("cup.json")["globals"]["playerlist"], nlohmann::json({"Brazil"}));
    EXPECT_EQ(box.json("played.json")["globals"]["haveshownzoomtut"], 1);
    const nlohmann::json pitch = box.json("pitch.json");
    ASSERT_EQ(pitch["screen"], "wmplayground");
    EXPECT_EQ(focusType(pitch), "") << "nothing on the pitch takes the focus";
    const nlohmann::json steered = box.json("steered.json");
    EXPECT_LT(entity(steered, "wmyou")["y"].get<double>(),
              entity(pitch, "wmyou")["y"].get<double>());
    EXPECT_EQ(steered["screen"], "wmplayground") << "Up stepped no focus onto anything";
}

TEST(KeysScenario, AFingerHidesTheFocusAndAKeyShowsItAgain) {
    Sandbox box;
    const std::string script =
        "frames 2\ndump none.json\nkey down\nframes 1\ndump shown.json\n"
        "tap 5 5\nframes 1\ndump hidden.json\nkey enter\nframes 1\n"
        "dump pressed.json\nframes 3\ndump picker.json\n";
    ASSERT_EQ(box.script(script).status, 0);
    EXPECT_EQ(focusType(box.json("none.json")), "");
    EXPECT_EQ(focusType(box.json("shown.json")), "playbutton");
    EXPECT_EQ(focusType(box.json("hidden.json")), "");
    // Enter shows it on the place it was and presses that, as a tap would.
    EXPECT_EQ(focusType(box.json("pressed.json")), "playbutton");
    EXPECT_EQ(box.json("picker.json")["screen"], "wcpick");
}

}  // namespace
}  // namespace aircup::scenario
