#include <gtest/gtest.h>

#include "scenarios/sandbox.hpp"

namespace aircup::scenario {
namespace {

TEST(CommandLine, HelpListsEveryOptionOnStandardOutput) {
    Sandbox box;
    const RunResult r = box.run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    for (const char* option : {"--window WxH", "--data-dir DIR", "--headless", "--display WxH",
                               "--seed N", "--script FILE", "--autoplay", "--renderer", "--verbose",
                               "--record FILE", "--help", "--version"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

TEST(CommandLine, VersionOnStandardOutput) {
    Sandbox box;
    const RunResult r = box.run({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("aircup ", 0), 0u) << r.out;
    EXPECT_EQ(lineCount(r.out), 1);
}

TEST(CommandLine, BadValuesExitWith2AndOneLine) {
    Sandbox box;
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
    for (std::vector<std::string> args : cases) {
        const std::string shown = args[0] + (args.size() > 1 ? " " + args[1] : "");
        args.insert(args.end(), {"--headless", "--script", "-"});
        const RunResult r = box.run(args, "frames 1\n");
        EXPECT_EQ(r.status, 2) << shown;
        EXPECT_EQ(lineCount(r.err), 1) << shown << ": " << r.err;
        EXPECT_EQ(r.out, "") << shown;
    }
}

TEST(CommandLine, DataFolderIsCreatedWhenMissing) {
    Sandbox box;
    const RunResult r =
        box.run({"--headless", "--data-dir", "new/nested", "--script", "-"}, "frames 2\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_directory(box.path("new/nested")));
}

TEST(CommandLine, DefaultDataFolderIsThePerUserOne) {
    Sandbox box;
    const std::string home = box.path("home").string();
    std::filesystem::create_directory(home);
    const RunResult r = box.run({"--headless", "--script", "-"}, "frames 2\nkey t\nframes 2\n",
                                {{"HOME", home}, {"XDG_DATA_HOME", ""}});
    ASSERT_EQ(r.status, 0) << r.err;
    int shots = 0;
    for (const auto& f : std::filesystem::directory_iterator(home + "/.local/share/aircup/aircup"))
        shots += f.path().extension() == ".png";
    EXPECT_EQ(shots, 1);
}

TEST(CommandLine, ScriptThatCannotBeReadExitsWith2) {
    Sandbox box;
    std::filesystem::create_directory(box.path("folder"));
    for (const char* name : {"missing.txt", "folder"}) {
        const RunResult r = box.run({"--headless", "--data-dir", "data", "--script", name});
        EXPECT_EQ(r.status, 2) << name;
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        EXPECT_NE(r.err.find(name), std::string::npos) << r.err;
    }
}

TEST(CommandLine, StoreThatCannotBeWrittenLeavesTheGameOnDefaultsWithOneWarning) {
    Sandbox box;
    // A folder where the settings file should be: reads find nothing, writes cannot replace it.
    std::filesystem::create_directories(box.path("data/gameinfo.ini"));
    const RunResult r = box.script("until wcmain 5000\nframes 5\ndump cup.json\n", {"--autoplay"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("gameinfo.ini"), std::string::npos) << r.err;
    EXPECT_EQ(box.json("cup.json")["screen"], "wcmain");
}

}  // namespace
}  // namespace aircup::scenario
