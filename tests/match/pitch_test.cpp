/*
 * Checks a freshly built match: the opponent's difficulty, the layout at kick-off, how the ball
 * meets walls and paddles, and the hold-off that keeps the opponent still at first. Each test
 * builds its own MatchGame, so nothing carries over from one to the next. Within a test the order
 * counts: values read before the first frames() call are the kick-off state, and each later step
 * goes on from where the last one left the game.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "match/match_fixture.hpp"

namespace aircup {
namespace {

using testing::MatchGame;
using testing::MatchOptions;

TEST(Difficulty, FollowsTheSettingAndTheRatingAndShrinksInTheSmallLayout) {
    struct Case {
        double dif, rating;
        bool small;
        double expected;
    };
    // The expected values fit rating / 40 * (0.675 + 0.13 * dif), times 0.75 in the small layout:
    // 1470 / 40 * 1.325 = 48.69375, and three quarters of that is 36.5203.
    const Case cases[] = {
        {2.5, 1000, false, 25},     {2.5, 1000, true, 18.75}, {0, 523, false, 8.82563},
        {5, 1470, false, 48.69375}, {5, 1470, true, 36.5203}, {4.5, 1000, false, 31.5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(opponentDifficulty(c.dif, c.rating, c.small), c.expected, 1e-4)
            << c.dif << " " << c.rating << " " << c.small;
}

TEST(Difficulty, IsComputedAtKickOffFromTheLeftNationsOpponentRating) {
    // Iran's opponent rating (633) differs from its simulation rating (908).
    MatchGame iran({.dif = 2.5, .enemy = "Iran"});
    // At a setting of 2.5 the factor is 1, which leaves the rating alone: 633 / 40 = 15.825, where
    // 908 would give 22.7.
    EXPECT_NEAR(iran.g().difficulty, 633 / 40.0, 1e-9);
    MatchGame small({.display = {1280, 720}, .dif = 5, .enemy = "Germany"});
    EXPECT_NEAR(small.g().difficulty, 1.325 * 1470 / 40 * 0.75, 1e-9);
    // Computed for a second human too, though nothing uses it there.
    MatchGame two({.dif = 0, .enemy = "Australia", .multiplayer = 1});
    EXPECT_NEAR(two.g().difficulty, 0.675 * 523 / 40, 1e-9);
}

TEST(KickOff, CreatesTheBodiesInOrderAndPlacesThemByLayout) {
    struct Case {
        Vec2 display;
        double border;
        Vec2 pitch;
        std::string ballImage;
    };
    // The 2400 wide display gets a pitch 1920 wide in the same proportions: 1080 * 1920 / 2400 =
    // 864.
    for (const Case& c : {Case{{1920, 1080}, 59, {1920, 1080}, "spr_ball"},
                          Case{{1280, 800}, 40, {1280, 800}, "spr_ball2"},
                          Case{{2400, 1080}, 59, {1920, 864}, "spr_ball"}}) {
        MatchGame m({.display = c.display});
        const nlohmann::json dump = m.game().dump();
        // The persistent entities (the controller among them) come first.
        std::vector<std::string> types;
        for (const auto& e : dump["entities"])
            types.push_back(e["type"]);
        // With the controller tenth from the end, exactly nine entities follow it. A list shorter
        // than ten makes at() throw instead of reading out of bounds.
        ASSERT_EQ(types.at(types.size() - 10), "planner");
        types.erase(types.begin(), types.end() - 9);
        EXPECT_EQ(types, (std::vector<std::string>{"wmenemy", "wmyou", "wmball", "leftright",
                                                   "leftright", "updownleft", "updownright",
                                                   "backgrounddrawer", "yesobj"}));
        EXPECT_EQ(m.size().x, c.pitch.x);
        EXPECT_EQ(m.size().y, c.pitch.y);
        EXPECT_EQ(m.g().topboarder, c.border);
        EXPECT_EQ(m.g().leftboarder, c.border);
        EXPECT_EQ(m.g().canvaswidth, c.pitch.x);
        EXPECT_EQ(m.g().canvasheight, c.pitch.y);
        EXPECT_EQ(m.g().candoshit, 0);
        const Vec2 you = m.you().position(m.game()), enemy = m.enemy().position(m.game());
        EXPECT_NEAR(you.x, c.pitch.x * 0.9, 1e-3);
        EXPECT_NEAR(you.y, c.pitch.y / 2, 1e-3);
        EXPECT_NEAR(enemy.x, c.pitch.x / 10, 1e-3);
        EXPECT_NEAR(enemy.y, c.pitch.y / 2, 1e-3);
        EXPECT_EQ(m.ball()->image, c.ballImage);
        EXPECT_EQ(m.enemy().timers[kStartTimer], kStartHoldOffFrames);
        // canfollow holds the number of the finger that owns the paddle, and -1 means none does.
        EXPECT_EQ(m.you().canfollow, -1);
        EXPECT_EQ(m.enemy().canfollow, -1);
    }
}

TEST(KickOff, BallStartsAtRestJustOffHalfHeight) {
    std::set<double> shifts;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        MatchGame m({.seed = seed});
        const Vec2 at = m.ball()->position(m.game());
        EXPECT_NEAR(at.x, 960, 1e-3);
        shifts.insert(std::round(at.y - 540));
        EXPECT_EQ(m.game().physics().speed(m.ball()->body), 0);
    }
    // Equality works both ways: each of the four shifts must turn up within the 40 seeds, and a
    // shift of 0 must not.
    EXPECT_EQ(shifts, (std::set<double>{-2, -1, 1, 2}));
}

// How near the ball's centre comes to a paddle at rest that it rolls into: the two radii.
double closestApproach(MatchGame& m) {
    Game& g = m.game();
    Wmball& ball = *m.ball();
    const Vec2 paddle = m.you().position(g);
    // Level with the paddle, the ball hits it head-on. In the large layout the gap is 400 - 183 =
    // 217 units, about 37 frames at 6 a frame, well within the 120.
    ball.place(g, {paddle.x - 400, paddle.y});
    ball.setVelocity(g, {6, 0});
    double closest = 1e9;
    for (int f = 0; f < 120; ++f) {
        m.frames(1);
        const Vec2 b = ball.position(g);
        closest = std::min(closest, std::hypot(b.x - paddle.x, b.y - paddle.y));
    }
    return closest;
}

TEST(Fixtures, PaddleAndBallRadiiFollowTheLayout) {
    MatchGame large;
    EXPECT_NEAR(closestApproach(large), 134 + 49, 1.5);
    MatchGame small({.display = {1280, 720}});
    EXPECT_NEAR(closestApproach(small), 89 + 33, 1.5);
}

TEST(Fixtures, BallBouncesOffAWallWithItsRestitutionAndSpinsButPaddlesNeverDo) {
    MatchGame m;
    Game& g = m.game();
    Wmball& ball = *m.ball();
    ball.place(g, {960, 400});
    // The ball touches the top wall with its centre at 59 + 49 = 108, so the 292 units up take
    // about 15 of the 30 frames.
    ball.setVelocity(g, {0, -20});
    double before = 0, after = 0;
    for (int f = 0; f < 30; ++f) {
        const double vy = ball.velocity(g).y;
        m.frames(1);
        // vy was read before the frame, so the two speeds lie on either side of the bounce.
        if (vy < 0 && ball.velocity(g).y > 0) before = -vy, after = ball.velocity(g).y;
    }
    // Still 0 if no bounce was seen, and the division below needs it positive.
    ASSERT_GT(before, 0);
    EXPECT_NEAR(after / before, 0.8, 0.02);
    // A glancing hit on the paddle spins the ball, never the paddle.
    ball.place(g, {1200, 540 - 150});
    ball.setVelocity(g, {30, 5});
    bool spun = false;
    for (int f = 0; f < 20; ++f) {
        m.frames(1);
        // One spinning frame is enough for the ball, while the paddles must show no spin in every
        // frame.
        spun = spun || std::fabs(g.physics().angularVelocity(ball.body)) > 0.01;
        EXPECT_EQ(g.physics().angularVelocity(m.you().body), 0);
        EXPECT_EQ(g.physics().angularVelocity(m.enemy().body), 0);
        EXPECT_EQ(m.you().angle, 0);
    }
    EXPECT_TRUE(spun);
}

TEST(HoldOff, ReleasesTheOpponentAfter25FramesWithoutATouch) {
    // A weak nation, whose home point lies beyond its arrival radius from the kick-off spot.
    MatchGame m({.enemy = "Australia"});
    m.frames(24);
    EXPECT_EQ(m.g().candoshit, 0);
    EXPECT_EQ(m.game().physics().speed(m.enemy().body), 0);
    m.frames(1);
    EXPECT_EQ(m.g().candoshit, 1);
    // The frame that raises the flag also sets the opponent moving.
    EXPECT_GT(m.game().physics().speed(m.enemy().body), 0);
}

TEST(HoldOff, IsReleasedByTheHumanPaddlesFirstMovement) {
    MatchGame m({.enemy = "Australia"});
    m.down(0, {1500, 300});
    // A single frame, far short of the 25, so only the touch can have ended the hold-off.
    m.frames(1);
    EXPECT_EQ(m.g().candoshit, 1);
    EXPECT_GT(m.game().physics().speed(m.enemy().body), 0);
}

TEST(HoldOff, KeepsTheLeftPaddleUnclampedAndStill) {
    MatchGame m({.enemy = "Australia"});
    // Put the left paddle out of its area: until the hold-off ends nothing brings it back.
    m.enemy().place(m.game(), {1200, 100});
    m.frames(10);
    EXPECT_NEAR(m.enemy().position(m.game()).x, 1200, 1e-3);
    // Makes 25 frames in all, the full hold-off.
    m.frames(15);
    EXPECT_LE(m.enemy().position(m.game()).x, 960 + 1e-3);
    // The top limit is the border plus 133.5, so 192.5, and the paddle was put at 100.
    EXPECT_GE(m.enemy().position(m.game()).y, 59 + 133.5 - 1e-3);
}

}  // namespace
}  // namespace aircup
