#include <gtest/gtest.h>

#include "scenarios/flow_cup_support.hpp"

namespace aircup::scenario {
namespace {

nlohmann::json withoutFrame(nlohmann::json dump) {
    dump.erase("frame");
    return dump;
}

// S in the middle of a match writes "savegame"; the match plays on, ends, and the game goes back
// to the tournament screen. L then brings the match back, and from there it plays on exactly as
// it did after the save: same screen, tables, entities, bodies and timers.
TEST(FlowSnapshotScenario, AMatchLoadedFromTheSnapshotGoesOnAsItDidAfterTheSave) {
    CupRun run;
    // The finger is lifted first, so both continuations get the same (no) touches.
    const std::string script =
        "autoplay on\nuntil wmplayground 5000\nframes 200\nautoplay off\nup 0\nframes 3\n"
        "key s\nframes 300\ndump saved.json\n"
        "autoplay on\nuntil wcmain 100000\nautoplay off\nup 0\nframes 20\ndump away.json\n"
        "key l\nframes 300\ndump loaded.json\n";
    const RunResult r = run.run(script, "640x360", 5);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    ASSERT_TRUE(std::filesystem::exists(run.box.path("data/savegame")));
    const nlohmann::json saved = run.box.json("saved.json");
    const nlohmann::json away = run.box.json("away.json");
    const nlohmann::json loaded = run.box.json("loaded.json");
    ASSERT_EQ(saved["screen"], "wmplayground");
    ASSERT_EQ(away["screen"], "wcmain");
    EXPECT_EQ(withoutFrame(loaded), withoutFrame(saved));
    EXPECT_GT(loaded["frame"].get<int>(), saved["frame"].get<int>());
}

// A finger pressed after the save and still held at L belongs to the game that is gone: the load
// lifts it, so the next press is one the paddle follows.
TEST(FlowSnapshotScenario, LoadingLiftsAHeldFingerSoThePaddleFollowsTheNextPress) {
    CupRun run;
    const RunResult r = run.run(
        "autoplay on\nuntil wmplayground 5000\nautoplay off\nup 0\nframes 5\nkey s\nframes 5\n"
        "down 1 500 180\nframes 10\nkey l\nframes 3\ndown 1 420 100\nframes 20\n"
        "dump follows.json\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json follows = run.box.json("follows.json");
    EXPECT_EQ(entity(follows, "wmyou")["canfollow"], 1);
}

// The built-in player, its finger down on the paddle through S and L, plays the loaded match to
// its end as a person would.
TEST(FlowSnapshotScenario, TheBuiltInPlayerPlaysALoadedMatchToItsEnd) {
    CupRun run;
    const RunResult r = run.run(
        "autoplay on\nuntil wmplayground 5000\nkey s\nframes 200\nkey l\nuntil wcmain 20000\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(FlowSnapshotScenario, ABrokenSnapshotIsRefusedInOneLineAndTheGamePlaysOn) {
    CupRun run;
    run.box.write("data/savegame", "{\"format\": \"aircup savegame\", \"version\": 1, \"scr");
    const RunResult r = run.run(
        "autoplay on\nuntil wcmain 5000\nframes 5\nkey l\nframes 2\ndump after.json\n"
        "until wmplayground 5000\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("savegame not loaded"), std::string::npos) << r.err;
    EXPECT_EQ(run.box.json("after.json")["screen"], "wcmain");
}

}  // namespace
}  // namespace aircup::scenario
