#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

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

// The ball's record in a savegame, and its body's fixture.
nlohmann::json& ballRecord(nlohmann::json& save) {
    for (auto& e : save["entities"])
        if (e["type"] == "wmball") return e;
    throw std::runtime_error("no ball in the savegame");
}
nlohmann::json& ballFixture(nlohmann::json& save) {
    const nlohmann::json id = ballRecord(save)["id"];
    for (auto& b : save["physics"]["bodies"])
        if (b["owner"] == id) return b["fixture"];
    throw std::runtime_error("no body for the ball");
}

// A savegame the game could not have saved is refused in one line before anything is made of
// it, and the game plays on as it was: numbers that would stop the physics or size a canvas
// beyond any display, a letter about to send one after the last, a finger that is no touch
// point, a screen no savegame is made on, a nation that does not play.
TEST(FlowSnapshotScenario, ASavegameTheGameCouldNotHaveSavedIsRefused) {
    CupRun base;
    ASSERT_EQ(
        base.run("autoplay on\nuntil wmplayground 5000\nframes 100\nkey s\nframes 1\n").status, 0);
    const nlohmann::json saved = base.box.json("data/savegame");
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
    };
    const Case cases[] = {
        {"a ball damping of -1", [](nlohmann::json& j) { ballFixture(j)["linearDamping"] = -1; }},
        {"a ball radius of 1e25", [](nlohmann::json& j) { ballFixture(j)["radius"] = 1e25; }},
        {"a ball density of 1e300", [](nlohmann::json& j) { ballFixture(j)["density"] = 1e300; }},
        {"a ball box of 1e-3",
         [](nlohmann::json& j) {
             ballFixture(j)["box"] = {1e-3, 1e-3};
         }},
        {"a pitch height of 1e12",
         [](nlohmann::json& j) { j["screens"]["wmplayground"][1] = 1e12; }},
        {"a timer beyond int", [](nlohmann::json& j) { ballRecord(j)["timers"][0] = 1e300; }},
        {"a paddle following touch point 7",
         [](nlohmann::json& j) {
             for (auto& e : j["entities"])
                 if (e["type"] == "wmyou") e["fields"]["canfollow"] = 7;
         }},
        {"the last goal letter about to send the next",
         [](nlohmann::json& j) {
             nlohmann::json letter = ballRecord(j);
             letter["type"] = "goalletter_u";
             letter["id"] = j["nextEntity"];
             letter["fields"] = {{"origin", {960, 540}}, {"sendnext", 1}};
             j["nextEntity"] = j["nextEntity"].get<int>() + 1;
             j["entities"].push_back(letter);
         }},
        {"the settings screen with the pitch's entities",
         [](nlohmann::json& j) { j["screen"] = "wcsettings"; }},
        {"a group with a nation that does not play",
         [](nlohmann::json& j) {
             for (auto& e : j["entities"])
                 if (e["type"] == "planner") e["fields"]["group"][0][0] = "Atlantis";
         }},
        {"a version of another kind", [](nlohmann::json& j) { j["version"] = "1"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CupRun run;
        nlohmann::json spoiled = saved;
        c.spoil(spoiled);
        run.box.write("data/savegame", spoiled.dump());
        const RunResult r = run.run(
            "autoplay on\nuntil wcmain 5000\nautoplay off\nup 0\nframes 5\ndump before.json\n"
            "key l\nframes 2\ndump after.json\nautoplay on\nuntil wmplayground 5000\n");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        EXPECT_NE(r.err.find("savegame not loaded"), std::string::npos) << r.err;
        if (r.status != 0) continue;
        const nlohmann::json before = run.box.json("before.json");
        const nlohmann::json after = run.box.json("after.json");
        EXPECT_EQ(after["screen"], "wcmain");
        // The cup's tables as they were; only its animation moved on.
        for (const char* table : {"mathplanner", "played", "group", "scored"})
            EXPECT_TRUE(after["planner"][table] == before["planner"][table]) << table;
    }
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
