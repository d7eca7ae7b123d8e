// Found by the touch storms: a paddle pushing the ball into a wall or a corner was itself
// pushed out of its area by the physics solver (in one storm 20 units past the touch line),
// and a resting paddle struck by the ball drifted past its kick-off place. A paddle's centre
// stays within its half and inside the borders by its image's half size (or on its kick-off
// place), whatever the ball does.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "match/geometry.hpp"
#include "match/match_fixture.hpp"

namespace aircup {
namespace {

using testing::MatchGame;
using testing::MatchOptions;

// What a clamp may leave: the physics keeps positions in single precision.
constexpr double kTolerance = 0.01;

std::string outsideArea(MatchGame& m, BodyEntity& paddle, bool rightHalf) {
    Game& g = m.game();
    const Pitch p = pitchOf(g);
    const Vec2 size = paddleSize(g, paddle);
    const Vec2 at = paddle.position(g);
    const double left = rightHalf ? p.W / 2 : p.L + size.x / 2;
    // The right paddle's kick-off place, W x 9/10, lies a hair beyond a finger's reach.
    const double right = rightHalf ? std::max(p.W - p.L - size.x / 2, p.W * 0.9) : p.W / 2;
    const double top = p.T + size.y / 2, bottom = p.H - p.T - size.y / 2;
    if (at.x >= left - kTolerance && at.x <= right + kTolerance && at.y >= top - kTolerance &&
        at.y <= bottom + kTolerance)
        return {};
    std::ostringstream why;
    why << paddle.type() << " at (" << at.x << ", " << at.y << "), its area x " << left << " to "
        << right << ", y " << top << " to " << bottom << ", frame " << g.frameCount();
    return why.str();
}

// Drives the paddle from `from` through the ball resting at `at` toward the wall behind it,
// the finger far beyond, checking both paddles after every frame.
std::string crushInto(MatchGame& m, bool rightHalf, Vec2 from, Vec2 at) {
    Game& g = m.game();
    BodyEntity& paddle =
        rightHalf ? static_cast<BodyEntity&>(m.you()) : static_cast<BodyEntity&>(m.enemy());
    const int finger = rightHalf ? 0 : 4;
    const double offset = matchLayout(g).fingerOffset;
    paddle.place(g, from);
    paddle.setVelocity(g, {0, 0});
    m.ball()->place(g, at);
    m.ball()->setVelocity(g, {0, 0});
    const double dx = at.x - from.x, dy = at.y - from.y, len = std::hypot(dx, dy);
    m.down(finger, {from.x + offset, from.y});
    std::string fault;
    for (int f = 0; f < 41 && fault.empty(); ++f) {
        if (f == 1) m.move(finger, {at.x + dx / len * 600 + offset, at.y + dy / len * 600});
        m.frames(1);
        fault = outsideArea(m, m.you(), true);
        if (fault.empty()) fault = outsideArea(m, m.enemy(), false);
    }
    m.up(finger);
    m.frames(2);
    return fault;
}

TEST(PaddleArea, APaddleCrushingTheBallIntoAWallStaysInItsArea) {
    for (const Vec2 display : {Vec2{1920, 1080}, Vec2{1280, 720}}) {
        MatchGame m({.display = display, .multiplayer = 1});
        m.frames(60);  // past the start hold-off and the quit offer
        const Pitch p = pitchOf(m.game());
        const double rb = matchLayout(m.game()).ballRadius;
        const double reach = matchLayout(m.game()).paddleRadius + rb + 120;
        // The ball against each wall of the right half and in its corners; mirrored for the left.
        std::vector<Vec2> spots;
        for (double fx : {0.6, 0.8})
            for (double y : {p.T + rb, p.H - p.T - rb})
                spots.push_back({p.W * fx, y});
        for (double y : {p.T + rb, p.mouthTop() - rb, p.mouthBottom() + rb, p.mouthBottom() + 30,
                         p.H - p.T - rb})
            spots.push_back({p.W - p.L - rb, y});
        for (std::size_t i = 0; i < spots.size(); ++i) {
            for (bool rightHalf : {true, false}) {
                const Vec2 at = rightHalf ? spots[i] : Vec2{p.W - spots[i].x, spots[i].y};
                for (double angle = -60; angle <= 60; angle += 30) {
                    const double toField = std::atan2(p.H / 2 - at.y, p.W / 2 - at.x);
                    const double a = toField + angle * M_PI / 180;
                    Vec2 from{at.x + std::cos(a) * reach, at.y + std::sin(a) * reach};
                    from.x = rightHalf ? std::max(from.x, p.W / 2) : std::min(from.x, p.W / 2);
                    ASSERT_EQ(crushInto(m, rightHalf, from, at), "")
                        << display.x << "x" << display.y << " spot " << i << " angle " << angle;
                    if (!m.ball()) m.frames(40);  // pushed into a goal: wait for the new ball
                }
            }
        }
    }
}

TEST(PaddleArea, ARestingPaddleStruckByTheBallStaysInItsArea) {
    for (const Vec2 display : {Vec2{1920, 1080}, Vec2{1280, 720}}) {
        MatchGame m({.display = display});
        m.frames(1);
        const Pitch p = pitchOf(m.game());
        const MatchLayout& l = matchLayout(m.game());
        // Shots from the field at the untouched paddle on its kick-off place, from every side.
        for (double angle = -150; angle <= 150; angle += 15) {
            const Vec2 at = m.you().position(m.game());
            const double a = angle * M_PI / 180;
            const double d = l.paddleRadius + l.ballRadius + 100;
            m.ball()->place(m.game(), {at.x - std::cos(a) * d, at.y - std::sin(a) * d});
            m.ball()->setVelocity(m.game(), {std::cos(a) * 90, std::sin(a) * 90});
            for (int f = 0; f < 6; ++f) {
                m.frames(1);
                ASSERT_EQ(outsideArea(m, m.you(), true), "") << display.x << " angle " << angle;
            }
            if (!m.ball()) m.frames(40);
            ASSERT_EQ(m.game().screen(), "wmplayground");
            (void)p;
        }
    }
}

}  // namespace
}  // namespace aircup
