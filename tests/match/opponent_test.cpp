#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "match/match_fixture.hpp"
#include "match/opponent.hpp"

namespace aircup {
namespace {

using testing::MatchGame;
using testing::MatchOptions;

constexpr double kTol = 1e-3;

// The bounces the opponent imagines, one at a time.
double foldByBounces(double y, double top, double bottom) {
    while (y < top || y > bottom) {
        if (y < top) y = 2 * top - y;
        if (y > bottom) y = 2 * bottom - y;
    }
    return y;
}

TEST(Prediction, FoldsTheCrossingIntoTheBandAsBouncesWould) {
    const double top = 59 + 49, bottom = 1080 - 59 - 49;
    for (double y : {500.0, top, bottom, 50.0, -700.0, 1500.0, 4321.5, -98765.25, 2 * bottom - top})
        EXPECT_NEAR(foldIntoBand(y, top, bottom), foldByBounces(y, top, bottom), 1e-6) << y;
}

TEST(Prediction, OnlyForABallMovingLeftFasterThanOneUnit) {
    const double guard = 59 + 133.5 + 24, top = 108, bottom = 972;
    EXPECT_FALSE(predictInterception({1000, 500}, {-1, 3}, guard, top, bottom));
    EXPECT_FALSE(predictInterception({1000, 500}, {4, 3}, guard, top, bottom));
    const auto hit = predictInterception({1000, 500}, {-20, 30}, guard, top, bottom);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->i, (1000 - guard) / 20, 1e-9);
    EXPECT_NEAR(hit->nyx, guard, 1e-9);
    EXPECT_NEAR(hit->nyy, foldByBounces(500 + 30 * hit->i, top, bottom), 1e-9);
    // Behind the guard line and still moving left: a negative count, the crossing behind it.
    const auto behind = predictInterception({150, 900}, {-10, 10}, guard, top, bottom);
    ASSERT_TRUE(behind);
    EXPECT_NEAR(behind->i, -6.65, 1e-9);
    EXPECT_NEAR(behind->nyy, 900 - 66.5, 1e-9);
}

// A computer opponent already released, the ball placed by the test.
struct Opponent {
    explicit Opponent(MatchOptions o = {}) : m(o) { m.g().candoshit = 1; }
    void put(Vec2 at, Vec2 v = {}) {
        m.ball()->place(m.game(), at);
        m.ball()->setVelocity(m.game(), v);
    }
    Vec2 pos() { return m.enemy().position(m.game()); }
    Vec2 vel() { return m.enemy().velocity(m.game()); }
    MatchGame m;
};

TEST(Opponent, FallsBackHomeAndStopsWithinItsArrivalRadius) {
    for (const char* nation : {"Australia", "Brazil", "Germany"}) {
        Opponent o({.enemy = nation});
        const double d = o.m.g().difficulty;
        o.put({1500, 300});
        o.m.enemy().place(o.m.game(), {900, 200});
        o.m.frames(300);
        const Vec2 home{59 + 1802 / 12.0 + (60 - d) * 2, 540};
        EXPECT_LT(std::hypot(o.pos().x - home.x, o.pos().y - home.y), d + (60 - d) * 2) << nation;
        EXPECT_EQ(o.m.game().physics().speed(o.m.enemy().body), 0) << nation;
    }
}

TEST(Opponent, AttacksABallOnItsHalfWithOneVelocityForTenFrames) {
    Opponent o({.enemy = "Germany"});
    o.put({700, 300});
    o.m.frames(1);
    // Toward 80 units on the goal side of the ball, at min(1.5 d, 60).
    const Vec2 at = o.pos(), v = o.vel();
    const double d = o.m.g().difficulty;
    EXPECT_NEAR(std::hypot(v.x, v.y), std::min(1.5 * d, 60.0), kTol);
    EXPECT_NEAR(std::atan2(v.y, v.x), std::atan2(300 - at.y, 620 - at.x), 1e-3);
    EXPECT_EQ(o.m.enemy().timers[kAimTimer], 10);
    o.put({700, 800});  // the ball moves away; the charge holds until the re-aim
    o.m.frames(8);
    EXPECT_NEAR(o.vel().x, v.x, kTol);
    EXPECT_NEAR(o.vel().y, v.y, kTol);
    o.m.frames(1);
    EXPECT_GT(o.vel().y, 0);
}

TEST(Opponent, HoldsItsAttackForNineFramesAfterItsOwnHardHit) {
    Opponent o({.enemy = "Germany"});
    o.put({700, 540}, {-40, 0});
    int hitFrame = -1;
    for (int f = 0; f < 40 && hitFrame < 0; ++f) {
        o.m.frames(1);
        if (o.m.ball()->timers[kBallContactTimer] == 1) hitFrame = f;
    }
    ASSERT_GE(hitFrame, 0);
    o.m.frames(1);
    EXPECT_EQ(o.m.enemy().timers[kHoldOffTimer], 10);
    // Keep the ball on the opponent's half and count the aims.
    int aims = 0;
    for (int f = 0; f < 8; ++f) {
        o.put({600, 300}, {-2, 0});
        o.m.frames(1);
        aims += o.m.enemy().timers[kAimTimer] == 10;
    }
    EXPECT_EQ(aims, 0);
    o.put({600, 300}, {-2, 0});
    o.m.frames(1);
    EXPECT_EQ(o.m.enemy().timers[kHoldOffTimer], 1);
    EXPECT_EQ(o.m.enemy().timers[kAimTimer], 10);
}

constexpr double kShotFrom = 1600;  // left of the idle human paddle

// The frames until the predicted crossing that the opponent read when it first moved to meet a
// shot, and the frame before.
std::pair<double, double> reaction(double shotSpeed) {
    Opponent o({.enemy = "Germany"});
    o.m.g().difficulty = 25;  // home at 279.2 with radius 95: the kick-off spot is at home
    o.put({kShotFrom, 540}, {-shotSpeed, 2});
    double before = kNoInterception;
    for (int f = 1; f <= 100; ++f) {
        o.m.frames(1);
        if (o.m.game().physics().speed(o.m.enemy().body) > 0) return {o.m.enemy().lowesti, before};
        before = o.m.enemy().lowesti;
    }
    return {-1, -1};
}

TEST(Opponent, DefendsOnlyAgainstAShotThatArrivesWithinItsHorizon) {
    // With difficulty 25 the horizon is 960 / 25 = 38.4 frames; the shots start beyond it and
    // reach it while still on the human's half, out of reach of the attack.
    for (double speed : {25.0, 30.0, 35.0}) {
        const auto [seen, before] = reaction(speed);
        EXPECT_LT(seen, 38.4) << speed;
        EXPECT_GE(before, 38.4) << speed;
        EXPECT_GT(seen, 36) << speed;
    }
}

TEST(Opponent, IgnoresABallMovingLeftAtExactlyOneUnit) {
    Opponent o({.enemy = "Germany"});
    o.put({1500, 540}, {-1, 0});
    o.m.frames(1);
    EXPECT_EQ(o.m.ball()->i, kNoInterception);
    EXPECT_EQ(o.m.enemy().lowesti, kNoInterception);
    EXPECT_EQ(o.m.game().physics().speed(o.m.enemy().body), 0);
}

TEST(Opponent, DeveloperKeysRunTheFallBackAndTheAttackInAnyMode) {
    Opponent o({.enemy = "Australia", .multiplayer = 1});
    o.m.enemy().place(o.m.game(), {900, 200});
    o.m.game().input().queue({InputEvent::Type::KeyDown, 0, {}, letterKey('b')});
    o.m.frames(3);
    EXPECT_NEAR(std::hypot(o.vel().x, o.vel().y), o.m.g().difficulty / 1.5, kTol);
    o.m.game().input().queue({InputEvent::Type::KeyUp, 0, {}, letterKey('b')});
    o.m.frames(1);
    o.put({700, 300});
    o.m.game().input().queue({InputEvent::Type::KeyDown, 0, {}, Key::Space});
    o.m.frames(1);
    EXPECT_EQ(o.m.enemy().timers[kAimTimer], 10);
}

}  // namespace
}  // namespace aircup
