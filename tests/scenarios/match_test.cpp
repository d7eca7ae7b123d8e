/*
 * Plays scripted runs of the game up to its first match and compares the dumped state with what
 * the pitch, a touch, a key, a stick or the quit offer should lead to. Runs start in a fresh
 * sandbox with seed 5, and the tests rely on equal scripts giving equal frames: one run's dump
 * supplies the positions that the next run's script aims at. Scripts grow by appending to
 * kToPitch.
 */
#include <gtest/gtest.h>

#include <string>

#include "scenarios/sandbox.hpp"

namespace aircup::scenario {
namespace {

// The built-in player plays up to the first match and hands the pitch over on its first
// frame, its finger lifted. The sandbox's 640 x 360 display gives the 1280 x 720 pitch at half
// scale.
const std::string kToPitch =
    "until wmplayground 20000\nautoplay off\nup 0\nframes 2\ndump pitch.json\n";

// A bad exit status is only recorded, because ASSERT needs a void function. The parsed dump is
// returned by value, so it outlives the sandbox.
nlohmann::json play(const std::string& script, const std::string& last) {
    Sandbox box;
    const RunResult r = box.script(script, {"--autoplay", "--seed", "5"});
    EXPECT_EQ(r.status, 0) << r.err;
    return box.json(last);
}

TEST(MatchScenario, ThePitchAsTheTournamentHandsItOver) {
    const nlohmann::json pitch = play(kToPitch, "pitch.json");
    ASSERT_EQ(pitch["screen"], "wmplayground");
    EXPECT_EQ(pitch["screen_size"], nlohmann::json({1280, 720}));
    EXPECT_EQ(pitch["globals"]["topboarder"], 40);
    EXPECT_EQ(pitch["globals"]["leftboarder"], 40);
    EXPECT_EQ(pitch["globals"]["enemysprite"], entity(pitch, "wmenemy")["image"]);
    EXPECT_EQ(pitch["globals"]["playersprite"], entity(pitch, "wmyou")["image"]);
    const auto& ball = entity(pitch, "wmball");
    EXPECT_EQ(ball["image"], "spr_ball2");
    for (const char* field :
         {"side", "sidel", "sider", "timerpause", "i", "nyx", "nyy", "vx", "vy"})
        EXPECT_TRUE(ball.contains(field)) << field;
    EXPECT_TRUE(entity(pitch, "wmyou").contains("canfollow"));
    EXPECT_TRUE(entity(pitch, "yesobj").contains("alphas"));
    EXPECT_EQ(entity(pitch, "backgrounddrawer")["surfaceexist"], 1);
    // This is 200 units left of leftboarder, at x = -160, beyond the screen's left edge.
    EXPECT_EQ(entity(pitch, "updownleft")["x"], 40 - 200);
}

TEST(MatchScenario, AHeldFingerBringsThePaddleJustLeftOfIt) {
    const nlohmann::json pitch = play(kToPitch, "pitch.json");
    // A point on the human's half well away from the ball.
    const double by = entity(pitch, "wmball")["y"];
    // A ball at y 300 gives 560 and one at 400 gives 160, so the finger is at least 200 units from
    // where the dump saw the ball.
    const double fx = 1100, fy = by < 360 ? 560 : 160;
    const nlohmann::json held = play(
        kToPitch + "down 0 " + pixel(pitch, fx, fy) + "\nframes 40\ndump held.json\n", "held.json");
    const auto& you = entity(held, "wmyou");
    EXPECT_EQ(you["canfollow"], 0);
    EXPECT_NEAR(you["x"].get<double>(), fx - 40, 0.5);
    EXPECT_NEAR(you["y"].get<double>(), fy, 0.5);
}

TEST(MatchScenario, KeysAndSticksSteerThePaddleAsAFingerWould) {
    // The 1280 layout: the human paddle's top speed is 54.6 units a frame.
    struct Case {
        const char* steer;
        const char* stop;
        double dx, dy;
    } cases[] = {
        {"hold left", "release left", -54.6, 0},
        {"hold up", "release up", 0, -54.6},
        {"stick 0 -0.5 0", "stick 0 0 0", -27.3, 0},
    };
    for (const Case& c : cases) {
        // Three frames let the steering take hold. Dumps a and b are then one frame apart, so
        // their difference is the speed per frame; c and d bracket two frames after the release.
        // Half a stick gives half the speed: 54.6 * 0.5 = 27.3.
        const std::string steer = kToPitch + c.steer + "\nframes 3\ndump a.json\nframes 1\n" +
                                  "dump b.json\n" + c.stop + "\nframes 3\ndump c.json\n" +
                                  "frames 2\ndump d.json\n";
        Sandbox box;
        ASSERT_EQ(box.script(steer, {"--autoplay", "--seed", "5"}).status, 0);
        nlohmann::json dumps[4];
        for (int i = 0; i < 4; ++i)
            dumps[i] = box.json(std::string(1, char('a' + i)) + ".json");
        const auto& a = entity(dumps[0], "wmyou");
        const auto& b = entity(dumps[1], "wmyou");
        // A held finger leaves 0 here, so 5 tells steering by key or stick apart from a touch.
        EXPECT_EQ(b["canfollow"], 5) << c.steer;
        EXPECT_NEAR(b["x"].get<double>() - a["x"].get<double>(), c.dx, 0.01) << c.steer;
        EXPECT_NEAR(b["y"].get<double>() - a["y"].get<double>(), c.dy, 0.01) << c.steer;
        // Let go, it stops where it is.
        const auto& stopped = entity(dumps[2], "wmyou");
        const auto& later = entity(dumps[3], "wmyou");
        EXPECT_NEAR(later["x"].get<double>(), stopped["x"].get<double>(), 0.5) << c.steer;
        EXPECT_NEAR(later["y"].get<double>(), stopped["y"].get<double>(), 0.5) << c.steer;
    }
}

TEST(MatchScenario, TheQuitOfferAbandonsTheMatchAndLooseroomLeadsBackToTheStart) {
    const nlohmann::json pitch = play(kToPitch, "pitch.json");
    const auto& offer = entity(pitch, "yesobj");
    // This prefix runs twice: first to find where the button stands in looseroom, then again with
    // a tap on it.
    const std::string quit =
        kToPitch + "tap " + pixel(pitch, offer["x"], offer["y"]) + "\nframes 1\ndump loose.json\n";
    const nlohmann::json loose = play(quit, "loose.json");
    ASSERT_EQ(loose["screen"], "looseroom");
    // Quitting does not change the planner's played value, and the planner itself lasts until the
    // menu, where it is null.
    EXPECT_EQ(loose["planner"]["played"], pitch["planner"]["played"]);
    const auto& button = entity(loose, "quit_obj");
    const nlohmann::json back = play(
        quit + "tap " + pixel(loose, button["x"], button["y"]) + "\nframes 1\ndump back.json\n",
        "back.json");
    EXPECT_EQ(back["screen"], "wcmainmenu");
    EXPECT_EQ(back["planner"], nullptr);
}

}  // namespace
}  // namespace aircup::scenario
