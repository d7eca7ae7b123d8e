/*
 * Starts the aircup binary with many command lines and checks what a user can see: exit status,
 * both output streams and the files left on disk. Apart from the test that redirects to /dev/full,
 * each test builds a fresh Sandbox, runs the game in it and reads the result, so no settings pass
 * from one run to the next. Status 0 goes with a normal end, 1 with help or version text that
 * could not be written, and 2 with refused arguments, data folders or scripts. The later tests
 * also feed a script to a headless game and judge it by its JSON dumps.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "scenarios/sandbox.hpp"
#include "support/files.hpp"

namespace aircup::scenario {
namespace {

TEST(CommandLine, HelpListsEveryOptionOnStandardOutput) {
    Sandbox box;
    const RunResult r = box.run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // Options are searched as literal text with their placeholders, so changing "WxH" in the help
    // fails here just as dropping the option would.
    for (const char* option : {"--window WxH", "--data-dir DIR", "--headless", "--display WxH",
                               "--seed N", "--script FILE", "--autoplay", "--renderer", "--verbose",
                               "--record FILE", "--help", "--version"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

TEST(CommandLine, VersionOnStandardOutput) {
    Sandbox box;
    for (const char* flag : {"--version", "-V"}) {
        const RunResult r = box.run({flag});
        EXPECT_EQ(r.status, 0) << flag;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test: "aircup 1" gives 0, "the aircup 1" gives npos.
        EXPECT_EQ(r.out.rfind("aircup ", 0), 0u) << r.out;
        EXPECT_EQ(lineCount(r.out), 1) << flag;
    }
}

TEST(CommandLine, HelpFitsEightyColumnsAndNamesTheControls) {
    Sandbox box;
    const RunResult r = box.run({"-h"});
    EXPECT_EQ(r.status, 0);
    std::size_t start = 0, longest = 0;
    // Lengths are in bytes without the newline. For "ab\ncdef\n" the first pass finds end = 2 and
    // length 2, then start = 3 and end = 7 give length 4.
    for (std::size_t end; (end = r.out.find('\n', start)) != std::string::npos; start = end + 1)
        longest = std::max(longest, end - start);
    EXPECT_LE(longest, 80u);
    for (const char* words : {"--developer", "arrow keys", "W A S D", "F11", "Escape", "gamepads",
                              "S, L", "Exit status"})
        EXPECT_NE(r.out.find(words), std::string::npos) << words;
}

TEST(CommandLine, HelpOrVersionThatCannotBeWrittenFails) {
    // Writes to this Linux device fail as if the disk were full; systems without it have no such
    // simple target, so they skip.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    for (const char* flag : {"--help", "--version"}) {
        // The redirections need a shell. What comes back is a wait status, not the exit code (exit
        // 1 is 256 on Linux), hence the two macros below.
        const int status = std::system(
            (std::string(AIRCUP_BINARY) + " " + flag + " > /dev/full 2> /dev/null").c_str());
        EXPECT_TRUE(WIFEXITED(status)) << flag;
        EXPECT_EQ(WEXITSTATUS(status), 1) << flag;
    }
}

TEST(CommandLine, BadValuesExitWith2AndOneLine) {
    Sandbox box;
    // The last two cases use this regular file as a data folder, once as a parent and once as the
    // folder itself.
    box.write("plain-file", "x");
    const std::vector<std::vector<std::string>> cases{
        {"--window", "80x"},
        {"--window", "0x600"},
        {"--window", "800x600x2"},
        {"--window", "800 x 600"},
        {"--display", "1920"},
        {"--display", "-640x360"},
        {"--display", "64.5x36"},
        {"--seed", "abc"},
        {"--seed", "1.5"},
        {"--seed"},
        {"--frobnicate"},
        {"stray"},
        {"--renderer", "vulkan"},
        {"--data-dir", "plain-file/sub"},
        {"--data-dir", "plain-file"},
    };
    // Taken by value because the common options are appended to each case below.
    for (std::vector<std::string> args : cases) {
        // Built before the append, so a failure names just the case; "--seed" alone has no second
        // element to show.
        const std::string shown = args[0] + (args.size() > 1 ? " " + args[1] : "");
        // These go last, so the lone "--seed" is followed by "--headless" and not by the end of
        // the line. They also give a wrongly accepted value a one-frame run without a window,
        // which then fails the status check.
        args.insert(args.end(), {"--headless", "--script", "-"});
        const RunResult r = box.run(args, "frames 1\n");
        EXPECT_EQ(r.status, 2) << shown;
        EXPECT_EQ(lineCount(r.err), 1) << shown << ": " << r.err;
        EXPECT_EQ(r.out, "") << shown;
    }
}

// A folder that takes no file is refused before the game starts, with nothing left in it.
TEST(CommandLine, DataFolderThatCannotBeWrittenExitsWith2) {
    Sandbox box;
    const std::filesystem::path data = box.path("data");
    std::filesystem::create_directory(data);
    // Read and execute let the folder be listed and entered, but without write no file can be
    // created in it.
    std::filesystem::permissions(
        data, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    box.limit(RunLimits::permissions());
    const RunResult r =
        box.run({"--headless", "--data-dir", "data", "--script", "-"}, "frames 2\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "aircup: cannot write in the data folder \"data\"\n");
    EXPECT_EQ(r.out, "");
    // Write access returns only after the run, since the refusal depends on its absence.
    std::filesystem::permissions(data, std::filesystem::perms::owner_all);
    EXPECT_TRUE(std::filesystem::is_empty(data));
}

TEST(CommandLine, DataFolderIsCreatedWhenMissing) {
    Sandbox box;
    // Neither "new" nor "nested" exists, so both levels have to be made.
    const RunResult r =
        box.run({"--headless", "--data-dir", "new/nested", "--script", "-"}, "frames 2\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_directory(box.path("new/nested")));
}

TEST(CommandLine, DefaultDataFolderIsThePerUserOne) {
    Sandbox box;
    const std::string home = box.path("home").string();
    std::filesystem::create_directory(home);
    // Without --data-dir the place comes from the environment; HOME points into the sandbox to
    // keep the run away from the real user's data.
    const RunResult r = box.run({"--headless", "--script", "-"}, "frames 2\nkey t\nframes 2\n",
                                {{"HOME", home}, {"XDG_DATA_HOME", ""}});
    ASSERT_EQ(r.status, 0) << r.err;
    int shots = 0;
    // The iterator throws if the folder was not created, so this checks the place as well as the
    // single picture from the one press of t.
    for (const auto& f : std::filesystem::directory_iterator(home + "/.local/share/aircup"))
        shots += f.path().extension() == ".png";
    EXPECT_EQ(shots, 1);
}

TEST(CommandLine, TheEarlierDoubledDataFolderIsCarriedOverLosingNothing) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        bool newerSettings;  // the new folder already has its own gameinfo.ini
    };
    for (const Case c : {Case{"first start", false}, Case{"both folders hold settings", true}}) {
        Sandbox box;
        // The old folder sits inside the new one under the same name: xdg/aircup/aircup within
        // xdg/aircup.
        const fs::path data = box.path("xdg/aircup"), old = data / "aircup";
        fs::create_directories(old);
        box.write("xdg/aircup/aircup/gameinfo.ini", "[statistic]\ngamesplayed = 7\n");
        box.write("xdg/aircup/aircup/savegame", "{}");
        if (c.newerSettings) box.write("xdg/aircup/gameinfo.ini", "[statistic]\ngamesplayed = 9\n");
        const RunResult r = box.run({"--headless", "--script", "-"}, "frames 2\ndump d.json\n",
                                    {{"XDG_DATA_HOME", box.path("xdg").string()}});
        ASSERT_EQ(r.status, 0) << c.what << ": " << r.err;
        const double played = box.json("d.json")["globals"]["gamesplayed"];
        // The count tells which file was read: 7 comes from the moved old file, 9 from the newer
        // one that was already there.
        EXPECT_EQ(played, c.newerSettings ? 9 : 7) << c.what;
        EXPECT_TRUE(fs::exists(data / "savegame")) << c.what;
        // Nothing is overwritten: what could not move stays where it was, and says so.
        EXPECT_EQ(fs::exists(old / "gameinfo.ini"), c.newerSettings) << c.what;
        // The old folder goes once it is empty. With settings in both places its gameinfo.ini
        // stays behind and keeps it, although savegame has moved.
        EXPECT_EQ(fs::exists(old), c.newerSettings) << c.what;
        EXPECT_EQ(lineCount(r.err), c.newerSettings ? 1 : 0) << c.what << ": " << r.err;
    }
}

TEST(CommandLine, ScriptThatCannotBeReadExitsWith2) {
    Sandbox box;
    // On Linux a directory can be opened for reading and fails only at the read, so it exercises
    // another failure than the missing name.
    std::filesystem::create_directory(box.path("folder"));
    for (const char* name : {"missing.txt", "folder"}) {
        const RunResult r = box.run({"--headless", "--data-dir", "data", "--script", name});
        EXPECT_EQ(r.status, 2) << name;
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        EXPECT_NE(r.err.find(name), std::string::npos) << r.err;
    }
}

// What a player, or an attacker, may leave where the settings file belongs. The game plays on
// with what it could read, says once that it will not save (one line, and a notice on the main
// menu), and leaves the file as it found it.
TEST(CommandLine, AStoreTheGameCannotReadWholeIsLeftAsItIsAndTheMenuSaysSo) {
    const std::string played = "[statistic]\ngamesplayed = 41\ngoalsscored = 300\n";
    for (const testing::FileObstacle& c : testing::fileObstacles()) {
        Sandbox box;
        box.limit(RunLimits::permissions());
        std::filesystem::create_directories(box.path("data"));
        const std::filesystem::path file = box.path("data/gameinfo.ini");
        c.make(file, played);
        // Taken after the obstacle is in place and before the game starts, so the comparison at
        // the end covers just what the game did.
        const testing::FileState before = testing::stateOf(file);
        // The built-in player starts a cup, which writes the count of cups started and more.
        const RunResult r =
            box.script("dump menu.json\nautoplay on\nuntil wcmain 5000\nframes 5\ndump cup.json\n");
        EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
        EXPECT_EQ(lineCount(r.err), 1) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find("gameinfo.ini"), std::string::npos) << c.what << ": " << r.err;
        const nlohmann::json menu = box.json("menu.json");
        const nlohmann::json& notice = entity(menu, "savenotice");
        // A missing notice becomes an empty string, which fails the next check with the case's
        // name instead of throwing from the JSON access.
        const std::string shown = notice.is_object() ? notice["text"].get<std::string>() : "";
        EXPECT_NE(shown.find("gameinfo.ini"), std::string::npos) << c.what;
        // A readable file still supplies its 41 games even though nothing will be saved; otherwise
        // the count starts from 0.
        EXPECT_EQ(menu["globals"]["gamesplayed"], c.readable ? 41 : 0) << c.what;
        EXPECT_EQ(box.json("cup.json")["screen"], "wcmain") << c.what;
        EXPECT_EQ(testing::stateOf(file), before) << c.what;
    }
}

// The main menu of a game that saves shows no such notice.
TEST(CommandLine, AStoreThatSavesShowsNoNotice) {
    Sandbox box;
    const RunResult r = box.script("frames 2\ndump menu.json\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json menu = box.json("menu.json");
    // Goes through the whole list, so a notice at any position fails the test.
    for (const auto& e : menu["entities"])
        EXPECT_NE(e["type"], "savenotice");
}

}  // namespace
}  // namespace aircup::scenario
