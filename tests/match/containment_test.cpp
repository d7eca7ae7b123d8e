// The ball never leaves the field except through a goal mouth, and never passes through a
// paddle: not when a paddle crushes it into a wall, and not at the fastest speeds of play.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "match/geometry.hpp"
#include "match/match_fixture.hpp"
#include "match/watch.hpp"

namespace aircup {
namespace {

using testing::MatchGame;
using testing::MatchOptions;
using testing::put;
using testing::Watch;

// A finger that drives `paddle` straight through the ball at `at` toward the wall behind it,
// from `from`, with the finger far beyond so the paddle keeps pushing at its top speed.
void crush(MatchGame& m, Watch& w, int finger, BodyEntity& paddle, Vec2 from, Vec2 at) {
    const double offset = matchLayout(m.game()).fingerOffset;
    paddle.place(m.game(), from);
    paddle.setVelocity(m.game(), {0, 0});
    put(m, at);
    const double dx = at.x - from.x, dy = at.y - from.y, len = std::hypot(dx, dy);
    const Vec2 beyond{at.x + dx / len * 600, at.y + dy / len * 600};
    m.down(finger, {from.x + offset, from.y});
    w.frames(1);
    m.move(finger, {beyond.x + offset, beyond.y});
    w.frames(40);
    m.up(finger);
    w.frames(2);
}

TEST(Containment, APaddleDrivenIntoAPinnedBallNeverSqueezesItOut) {
    for (const Vec2 display : {Vec2{1920, 1080}, Vec2{1280, 720}, Vec2{1920, 1440}}) {
        MatchGame m({.display = display, .multiplayer = 1});
        // Past the start hold-off, so the second human's paddle moves too, and past the quit
        // offer, which a finger could otherwise tap.
        m.frames(60);
        Watch w(m);
        const Pitch p = pitchOf(m.game());
        const double rb = matchLayout(m.game()).ballRadius;
        const double reach = matchLayout(m.game()).paddleRadius + rb + 150;
        // Pinned spots: along both side walls, along the end walls outside the mouth, in the
        // corners and at the mouth's edges, on both halves.
        std::vector<Vec2> spots;
        for (double fx : {0.55, 0.75, 0.9}) {
            spots.push_back({p.W * fx, p.T + rb});
            spots.push_back({p.W * fx, p.H - p.T - rb});
        }
        for (double y : {p.T + rb, p.T + rb + 40, p.mouthTop() - 5, p.mouthTop() + 5,
                         p.mouthBottom() - 5, p.mouthBottom() + 5, p.H - p.T - rb})
            spots.push_back({p.W - p.L - rb, y});
        const std::size_t right = spots.size();
        for (std::size_t i = 0; i < right; ++i)
            spots.push_back({p.W - spots[i].x, spots[i].y});

        for (std::size_t i = 0; i < spots.size(); ++i) {
            const Vec2 at = spots[i];
            const bool rightHalf = i < right;
            BodyEntity& paddle =
                rightHalf ? static_cast<BodyEntity&>(m.you()) : static_cast<BodyEntity&>(m.enemy());
            for (double angle = -80; angle <= 80; angle += 20) {
                // Approach from the field side of the wall the ball rests against.
                const double toField = std::atan2(p.H / 2 - at.y, p.W / 2 - at.x);
                const double a = toField + angle * M_PI / 180;
                Vec2 from{at.x + std::cos(a) * reach, at.y + std::sin(a) * reach};
                from.x = rightHalf ? std::max(from.x, p.W / 2) : std::min(from.x, p.W / 2);
                crush(m, w, rightHalf ? 0 : 4, paddle, from, at);
                ASSERT_EQ(w.fault(), "")
                    << display.x << "x" << display.y << " spot " << i << " angle " << angle;
                if (!m.ball()) m.frames(40);  // pushed into a goal: wait for the new ball
            }
        }
    }
}

TEST(Containment, RandomPlayWithBothPaddlesChasingTheBall) {
    for (const Vec2 display : {Vec2{1920, 1080}, Vec2{1280, 800}}) {
        MatchGame m({.display = display, .multiplayer = 1, .seed = 7});
        m.frames(60);  // past the quit offer, which a finger could otherwise tap
        Watch w(m);
        const Pitch p = pitchOf(m.game());
        std::mt19937 rng(11);
        std::uniform_real_distribution<double> u(0, 1);
        int goals = 0;
        for (int round = 0; round < 600; ++round) {
            if (!m.ball()) {
                w.frames(40);
                continue;
            }
            // Each finger lands near the ball, or anywhere on its half, and sweeps through.
            const Vec2 b = m.ball()->position(m.game());
            auto target = [&](bool rightHalf) {
                const double x0 = rightHalf ? p.W / 2 : 0;
                if (u(rng) < 0.6)
                    return Vec2{b.x + (u(rng) - 0.3) * 500, b.y + (u(rng) - 0.5) * 700};
                return Vec2{x0 + u(rng) * p.W / 2, u(rng) * p.H};
            };
            const Vec2 r1 = target(true), r2 = target(false);
            m.down(0, {std::max(r1.x, p.W / 2 + 1), r1.y});
            m.down(4, {std::min(r2.x, p.W / 2 - 1), r2.y});
            w.frames(2);
            m.move(0, target(true));
            m.move(4, target(false));
            w.frames(int(u(rng) * 30) + 1);
            m.up(0);
            m.up(4);
            w.frames(1);
            if (u(rng) < 0.2 && m.ball())  // now and then a hard shot from anywhere
                m.ball()->setVelocity(m.game(), {(u(rng) - 0.5) * 300, (u(rng) - 0.5) * 300});
            ASSERT_EQ(w.fault(), "") << display.x << " round " << round;
            ASSERT_EQ(m.game().screen(), "wmplayground");
            goals = int(m.planner().playerscore + m.planner().enemyscore);
        }
        EXPECT_GT(goals, 5);
    }
}

// Shots at the paddles' top speed, with the paddle rushing at the ball at its own top speed.
TEST(Tunnelling, ShotsAtTopSpeedBounceOffBothPaddles) {
    for (const Vec2 display : {Vec2{1920, 1080}, Vec2{1280, 720}}) {
        MatchGame m({.display = display, .multiplayer = 1});
        m.frames(60);
        Watch w(m);
        const Pitch p = pitchOf(m.game());
        const MatchLayout& l = matchLayout(m.game());
        for (bool rightHalf : {true, false}) {
            BodyEntity& paddle =
                rightHalf ? static_cast<BodyEntity&>(m.you()) : static_cast<BodyEntity&>(m.enemy());
            BodyEntity& other =
                rightHalf ? static_cast<BodyEntity&>(m.enemy()) : static_cast<BodyEntity&>(m.you());
            const double px = rightHalf ? p.W * 0.75 : p.W * 0.25, dir = rightHalf ? 1 : -1;
            for (double offset = -150; offset <= 150; offset += 30) {
                paddle.place(m.game(), {px, p.H / 2});
                other.place(m.game(), {rightHalf ? p.W * 0.1 : p.W * 0.9, p.T + 140});
                // The shot comes from the centre line's side at the top speed.
                put(m, {px - dir * 400, p.H / 2 + offset}, {dir * l.rightTopSpeed, 0});
                const int finger = rightHalf ? 0 : 4;
                m.down(finger, {px + l.fingerOffset, p.H / 2});
                w.frames(1);
                m.move(finger, {px - dir * 500 + l.fingerOffset, p.H / 2});
                bool cameBack = false;
                for (int f = 0; f < 6; ++f) {
                    w.frames(1);
                    cameBack = cameBack || dir * m.ball()->velocity(m.game()).x < 0;
                }
                m.up(finger);
                w.frames(1);
                ASSERT_EQ(w.fault(), "") << rightHalf << " " << offset;
                if (std::fabs(offset) < l.paddleRadius) {
                    EXPECT_TRUE(cameBack) << rightHalf << " " << offset;
                }
            }
        }
    }
}

TEST(Tunnelling, FastShotsBounceOffEveryWall) {
    for (const Vec2 display : {Vec2{1920, 1080}, Vec2{1280, 720}}) {
        MatchGame m({.display = display, .multiplayer = 1});
        Watch w(m);
        const Pitch p = pitchOf(m.game());
        // Park the paddles where no shot meets them.
        for (double speed : {78.0, 200.0}) {
            for (double angle = 0; angle < 360; angle += 7.5) {
                if (!m.ball()) m.frames(40);
                m.you().place(m.game(), {p.W * 0.9, p.T + 140});
                m.enemy().place(m.game(), {p.W * 0.1, p.T + 140});
                const double a = angle * M_PI / 180;
                put(m, {p.W / 2, p.H / 2}, {std::cos(a) * speed, std::sin(a) * speed});
                w.frames(12);
                ASSERT_EQ(w.fault(), "") << speed << " " << angle;
            }
        }
    }
}

// The last safety net: a ball found beyond a side wall (far enough that no wall touches it)
// comes back just inside the border it crossed, moving inward, and the rescue is counted. (Past
// an end, x < 0 or x > W, is a goal by the rules; the net serves both axes alike.)
TEST(Containment, ABallBeyondAWallIsPutBackInsideAndCounted) {
    for (const double side : {-1.0, 1.0}) {
        MatchGame m;
        Game& g = m.game();
        const Pitch p = pitchOf(g);
        const double beyond = side < 0 ? p.T - 600 : p.H - p.T + 600;
        put(m, {p.W / 4, beyond}, {0, 5 * side});
        m.frames(1);
        ASSERT_NE(m.ball(), nullptr);
        const Vec2 b = m.ball()->position(g), v = m.ball()->velocity(g);
        EXPECT_EQ(g.state<Globals>().ballrescues, 1) << side;
        EXPECT_TRUE(b.y >= p.T && b.y <= p.H - p.T) << side << ": y " << b.y;
        EXPECT_LT(v.y * side, 0) << side << ": still moving out";
    }
}

// Straight down onto a ball resting on the bottom wall, the finger far below the pitch: the ball
// cannot get from under the paddle, so it goes along the wall toward the centre line (away from
// the goal behind the paddle), and the paddle stops against it. At 45 degrees the ball has room
// along the wall and leaves the way the push carries it.
TEST(Pinning, APressStraightIntoAWallSendsTheBallAlongItAndASlantedPushSqueezesItOut) {
    MatchGame m({.multiplayer = 1});
    m.frames(60);
    Game& g = m.game();
    const double touching = 134 + 49;
    const Vec2 rest{1400, 1080 - 59 - 49};
    put(m, rest);
    m.you().place(g, {1400, 700});
    m.down(0, {1450, 1300});
    double closest = 1e9;
    Vec2 v;
    for (int f = 0; f < 6; ++f) {
        m.frames(1);
        const Vec2 b = m.ball()->position(g), q = m.you().position(g);
        closest = std::min(closest, std::hypot(b.x - q.x, b.y - q.y));
        if (v.x == 0) v = m.ball()->velocity(g);
    }
    EXPECT_LT(v.x, -100) << "a strike at the top speed sends it off fast";
    EXPECT_LE(std::fabs(v.y), 0.5) << "along the wall, at most a nudge off it";
    EXPECT_LT(m.ball()->position(g).x, 1000);
    EXPECT_GE(closest, touching - 1.5);
    EXPECT_LE(m.ball()->position(g).y, rest.y + 1);
    m.up(0);
    m.frames(2);
    put(m, rest);
    m.you().place(g, {1250, 780});
    m.down(0, {1250 + 50 + 500, 780 + 500});
    m.frames(10);
    EXPECT_GT(m.ball()->position(g).x, 1500);
}

}  // namespace
}  // namespace aircup
