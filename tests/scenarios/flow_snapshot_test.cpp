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
