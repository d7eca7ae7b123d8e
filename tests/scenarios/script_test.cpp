/*
 * Each test hands a Sandbox a short script of commands, lets it run the game to its end, and then
 * judges the run from outside: by exit status, error text and the files left in the sandbox.
 * Together they pin down the exit codes: 0 for success, 1 for an output that cannot be written, 2
 * for a bad script line and 3 for an until that is not reached. Dumps are read back as JSON and
 * pictures through their PNG header. The status is checked before an expected dump is opened,
 * because a failed run may not have written it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "scenarios/sandbox.hpp"

namespace aircup::scenario {
namespace {

// Width and height from a PNG's header chunk; {0, 0} when the bytes are not a PNG.
std::pair<int, int> pngSize(const std::string& bytes) {
    // The size test must come first, since compare throws when its start lies past the end of the
    // string. The 24 bytes are the 8-byte signature, the chunk's length and type at 4 bytes each,
    // then width and height. Comparing from index 1 skips the signature's non-text first byte.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    // PNG numbers have their highest byte first, so each step shifts what is there up by 8 bits
    // and adds the next byte: 00 00 01 41 gives 1, then 1 * 256 + 65 = 321.
    auto be32 = [&](std::size_t at) {
        int v = 0;
        // Without the cast a byte from 0x80 up could be negative as a char and set all the high
        // bits. 640 is 00 00 02 80 and would come out as -128.
        for (int i = 0; i < 4; ++i)
            v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

TEST(Script, DumpsTheMainMenu) {
    Sandbox box;
    const RunResult r =
        box.script("# the first screen\nuntil wcmainmenu\nframes 5\ndump menu.json\n",
                   {"--display", "800x600", "--seed", "3"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const nlohmann::json d = box.json("menu.json");
    EXPECT_EQ(d["screen"], "wcmainmenu");
    // The count is just the 5 of the frames command: the menu is already showing at the start, so
    // the until before it costs no frame.
    EXPECT_EQ(d["frame"], 5);
    EXPECT_EQ(d["fps"], 50);
    EXPECT_EQ(d["display"], nlohmann::json::array({800, 600}));
    ASSERT_TRUE(d["screen_size"].is_array());
    const double sw = d["screen_size"][0], sh = d["screen_size"][1];
    const double scale = d["view"]["scale"];
    // The screen is fitted whole into the display, so the tighter side decides. For a 1920 x 1080
    // screen that is min(0.4167, 0.5556) = 0.4167, which leaves no margin at the sides and (600 -
    // 450) / 2 = 75 pixels above and below.
    EXPECT_DOUBLE_EQ(scale, std::min(800 / sw, 600 / sh));
    EXPECT_DOUBLE_EQ(double(d["view"]["offset"][0]), (800 - sw * scale) / 2);
    EXPECT_DOUBLE_EQ(double(d["view"]["offset"][1]), (600 - sh * scale) / 2);
    EXPECT_TRUE(d["entities"].is_array());
    EXPECT_TRUE(d["globals"].is_object());
    EXPECT_TRUE(d["messages"].is_array());
}

TEST(Script, DefaultHeadlessDisplayIs1920x1080) {
    Sandbox box;
    box.write("s.txt", "frames 1\ndump d.json\n");
    // The arguments are spelled out through run() and leave out --display, so the size in the dump
    // is the game's own default.
    const RunResult r = box.run({"--headless", "--data-dir", "data", "--script", "s.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(box.json("d.json")["display"], nlohmann::json::array({1920, 1080}));
}

TEST(Script, ReadsStandardInput) {
    Sandbox box;
    // A script name of "-" makes the game read the commands from standard input, which run() feeds
    // from its second argument.
    const RunResult r =
        box.run({"--headless", "--data-dir", "data", "--script", "-"}, "frames 7\ndump d.json\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(box.json("d.json")["frame"], 7);
}

TEST(Script, ShotIsAPngOfTheDisplaySize) {
    Sandbox box;
    std::filesystem::create_directory(box.path("shots"));
    // An odd size with an unusual shape cannot match a default by accident.
    const RunResult r = box.script("frames 2\nshot shots/menu.png\n", {"--display", "321x123"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(pngSize(box.read("shots/menu.png")), std::make_pair(321, 123));
}

TEST(Script, TKeySavesAScreenshotInTheDataFolder) {
    Sandbox box;
    // The space in the folder name checks that the path survives as one argument.
    const RunResult r = box.script("frames 2\nkey t\nframes 2\n", {"--data-dir", "shots dir"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(box.path("shots dir")))
        if (f.path().extension() == ".png") names.push_back(f.path().filename().string());
    // Exactly one picture for one key press; the assertion also guards the names[0] below.
    ASSERT_EQ(names.size(), 1u);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(names[0].rfind("ipad", 0), 0u) << names[0];
    EXPECT_EQ(pngSize(box.read("shots dir/" + names[0])), std::make_pair(640, 360));
    // The picture is the last finished frame, painted although the script takes no shot.
    Sandbox shot;
    // A second game stops after the same 2 frames and takes a normal shot. Equal bytes show that
    // the key saved frame 2, not one of the frames played after it.
    ASSERT_EQ(shot.script("frames 2\nshot menu.png\n").status, 0);
    EXPECT_EQ(box.read("shots dir/" + names[0]), shot.read("menu.png"));
}

// The files in a folder, by name.
std::vector<std::string> filesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(dir))
        names.push_back(f.path().filename().string());
    // A directory iterator gives no fixed order, so the names are sorted to make comparisons
    // repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// A full disk (here: a limit on the size of files) or a folder the game may not write in. A
// script's output then fails with exit 1 and one line naming it, and leaves no file at all:
// neither an empty nor a cut-off one, nor a temporary one.
TEST(Script, AnOutputThatCannotBeWrittenFailsWithExit1AndLeavesNoFile) {
    struct Obstacle {
        const char* what;
        RunLimits limits;
    };
    const Obstacle obstacles[] = {{"a full disk", RunLimits::fullDisk(4096)},
                                  {"no permission", RunLimits::permissions()}};
    std::string keys;  // enough events for a recording larger than the full disk allows
    // At 14 bytes or more for each press the recording passes the 4096-byte limit, as 300 * 14 =
    // 4200.
    for (int i = 0; i < 300; ++i)
        keys += "key a\nframes 1\n";
    struct Output {
        const char* what;
        std::string script;
        std::vector<std::string> extra;
    };
    // All three write into the same folder, so one check on "out" covers them. The recording is
    // asked for by an option instead of a script command.
    const Output outputs[] = {
        {"shot", "frames 2\nshot out/picture.png\n", {}},
        {"dump", "frames 2\ndump out/state.json\n", {}},
        {"recording", keys, {"--record", "out/session.txt", "--seed", "1"}},
    };
    for (const Obstacle& o : obstacles) {
        for (const Output& out : outputs) {
            SCOPED_TRACE(std::string(out.what) + " on " + o.what);
            Sandbox box;
            std::filesystem::create_directory(box.path("out"));
            // Read and execute without write lets the folder be listed and entered, but no file be
            // created in it. Read has to stay, because filesIn lists the folder after the run.
            if (o.limits.permissionsBind)
                std::filesystem::permissions(
                    box.path("out"),
                    std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
            box.limit(o.limits);
            const RunResult r = box.script(out.script, out.extra);
            EXPECT_EQ(r.status, 1) << r.err;
            EXPECT_EQ(lineCount(r.err), 1) << r.err;
            EXPECT_NE(r.err.find("out/"), std::string::npos) << r.err;
            // The whole listing is compared, so a leftover under any name, such as a temporary
            // file, fails the test too.
            EXPECT_EQ(filesIn(box.path("out")), std::vector<std::string>{});
        }
    }
}

// T on a full disk: the game says so in one line and plays on; no picture is left.
TEST(Script, TKeyOnAFullDiskSaysSoAndLeavesNoPicture) {
    Sandbox box;
    box.limit(RunLimits::fullDisk(4096));
    const RunResult r = box.script("frames 2\nkey t\nframes 2\n", {"--data-dir", "shots"});
    // Unlike a script's own output, a picture taken by key is not worth ending the game for, so
    // the status stays 0.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("ipad"), std::string::npos) << r.err;
    // Only picture names are looked at, as the data folder may hold other files.
    for (const std::string& name : filesIn(box.path("shots")))
        EXPECT_EQ(name.find("ipad"), std::string::npos) << name;
}

TEST(Script, BadLineExitsWith2NamingItBeforeAnythingRuns) {
    Sandbox box;
    const RunResult r = box.script("dump early.json\nframes 1\n\nfrobnicate 3\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(lineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("line 4"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(box.path("early.json")));
}

TEST(Script, UntilNotReachedExitsWith3) {
    Sandbox box;
    // The number limits the wait. Nothing in this script leads to that screen, so the wait runs
    // out and the dump after it must not happen.
    const RunResult r = box.script("frames 1\nuntil looseroom 40\ndump late.json\n");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(lineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("looseroom"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(box.path("late.json")));
}

TEST(Script, SameSeedGivesTheSameRun) {
    const std::string script = "frames 50\nautoplay on\nframes 600\ndump a.json\n";
    Sandbox one, two;
    ASSERT_EQ(one.script(script, {"--seed", "42"}).status, 0);
    ASSERT_EQ(two.script(script, {"--seed", "42"}).status, 0);
    // The whole dumps are compared, so any state that depends on something other than script and
    // seed shows up here.
    EXPECT_EQ(one.json("a.json"), two.json("a.json"));
}

TEST(Script, UnpaintedFramesPlayExactlyAsPaintedOnes) {
    // Frames no shot will show are not painted; the game must not notice.
    const std::string played = "frames 50\nautoplay on\nframes 900\ndump a.json\n";
    Sandbox unpainted, painted;
    ASSERT_EQ(unpainted.script(played, {"--seed", "7"}).status, 0);
    // The shot follows the dump, so both dumps are taken after the same 950 frames and can differ
    // only if the presence of a shot changes play.
    ASSERT_EQ(painted.script(played + "shot a.png\n", {"--seed", "7"}).status, 0);
    EXPECT_EQ(unpainted.json("a.json"), painted.json("a.json"));
}

TEST(Script, BackKeyOnTheMainMenuEndsTheGameAsASuccess) {
    Sandbox box;
    // The key ends the run at once. Had the script gone on, the until could have failed with
    // status 3 or the dump left a file.
    const RunResult r = box.script("frames 5\nkey back\nuntil wcpick 200\ndump after.json\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_FALSE(std::filesystem::exists(box.path("after.json")));
}

TEST(Script, AutoplayPressesPlay) {
    Sandbox box;
    // Without the press on Play the until would run out and give status 3, so the status check
    // already proves the point.
    const RunResult r = box.script("until wcpick 500\ndump pick.json\n", {"--autoplay"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(box.json("pick.json")["screen"], "wcpick");
}

}  // namespace
}  // namespace aircup::scenario
