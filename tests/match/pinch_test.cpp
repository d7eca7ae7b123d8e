// A ball caught between a paddle and a wall: a strike from any side frees it, a harder strike
// sends it off faster, and nothing leaves a pinch faster than the fastest clean hit or ends a
// frame deep in a wall, at every aspect ratio and in both layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "match/geometry.hpp"
#include "match/match_fixture.hpp"
#include "match/pinch.hpp"
#include "match/watch.hpp"

namespace aircup {
namespace {

using testing::MatchGame;
using testing::put;
using testing::Watch;

// What leaves the pinch is the ball's speed at the end of the first frame in which it moves.
constexpr double kMoving = 2;

struct Outcome {
    double exit = 0;
    double freedBy = 0;  // how far the ball got from where it rested
    testing::WallDepth deepest;
    std::string fault;
};

// The paddle comes at the ball from `from` at `speed` units a frame, its finger moving on
// through the ball's spot and beyond, and pressing on there for a while.
Outcome strike(MatchGame& m, BodyEntity& paddle, int finger, Vec2 from, Vec2 at, double speed) {
    Game& g = m.game();
    const double offset = matchLayout(g).fingerOffset;
    paddle.place(g, from);
    paddle.setVelocity(g, {0, 0});
    put(m, at);
    Watch w(m);
    const double dx = at.x - from.x, dy = at.y - from.y, len = std::hypot(dx, dy);
    const double through = len + 300;
    Vec2 target = from;
    m.down(finger, {target.x + offset, target.y});
    w.frames(1);
    Outcome out;
    bool left = false;
    for (int f = 0; f < int(through / speed) + 20 && m.ball(); ++f) {
        if (f * speed < through)
            target = {target.x + dx / len * speed, target.y + dy / len * speed};
        m.move(finger, {target.x + offset, target.y});
        w.frames(1);
        if (!m.ball()) break;
        const Vec2 b = m.ball()->position(g);
        const double v = m.ball()->speed(g);
        if (!left && v > kMoving) {
            out.exit = v;
            left = true;
        }
        out.freedBy = std::max(out.freedBy, std::hypot(b.x - at.x, b.y - at.y));
    }
    m.up(finger);
    w.frames(2);
    out.deepest = w.deepest();
    out.fault = w.fault();
    return out;
}

// Where a ball rests against the walls of one half: along a side wall, beside the mouth on the
// end wall, at a post and in the corners; with the way from each spot into the field.
struct Spot {
    const char* name;
    Vec2 at;
    Vec2 inward;
};

std::vector<Spot> spots(const Pitch& p, double rb, bool rightHalf) {
    const double end = rightHalf ? p.W - p.L - rb : p.L + rb, in = rightHalf ? -1 : 1;
    const double side = rightHalf ? p.W * 0.7 : p.W * 0.3;
    const double s = std::sqrt(0.5);
    return {
        {"top wall", {side, p.T + rb}, {0, 1}},
        {"bottom wall", {side, p.H - p.T - rb}, {0, -1}},
        {"end wall", {end, (p.T + p.mouthTop()) / 2}, {in, 0}},
        {"post", {end, p.mouthTop() - 5}, {in, 0}},
        {"top corner", {end, p.T + rb}, {in * s, s}},
        {"bottom corner", {end, p.H - p.T - rb}, {in * s, -s}},
    };
}

struct Figures {
    double exit = 0, sideDepth = 0, endDepth = 0;  // in fastest clean hits and ball radii
    int strikes = 0, stuck = 0, notFaster = 0;
};

// Every spot of both halves, struck from five directions, gently and at the top speed.
void battery(Vec2 display, Figures& fig) {
    MatchGame m({.display = display, .multiplayer = 1});
    m.frames(60);  // past the hold-off, so the second human's paddle moves, and the quit offer
    Game& g = m.game();
    const Pitch p = pitchOf(g);
    const MatchLayout& l = matchLayout(g);
    const double reach = l.paddleRadius + l.ballRadius + 150;
    for (const bool rightHalf : {true, false}) {
        BodyEntity& paddle =
            rightHalf ? static_cast<BodyEntity&>(m.you()) : static_cast<BodyEntity&>(m.enemy());
        const int finger = rightHalf ? 0 : 4;
        for (const Spot& spot : spots(p, l.ballRadius, rightHalf)) {
            for (double angle = -60; angle <= 60; angle += 30) {
                const double a = std::atan2(spot.inward.y, spot.inward.x) + angle * M_PI / 180;
                Vec2 from{spot.at.x + std::cos(a) * reach, spot.at.y + std::sin(a) * reach};
                // The finger presses on the paddle's own half.
                from.x = rightHalf ? std::max(from.x, p.W / 2)
                                   : std::min(from.x, p.W / 2 - 1 - l.fingerOffset);
                double exits[2] = {0, 0};
                for (const int hard : {0, 1}) {
                    const double speed = hard ? l.rightTopSpeed : l.rightTopSpeed / 6;
                    if (!m.ball()) m.frames(40);  // pushed into a goal: wait for the new ball
                    const Outcome o = strike(m, paddle, finger, from, spot.at, speed);
                    SCOPED_TRACE(std::to_string(int(display.x)) + "x" +
                                 std::to_string(int(display.y)) + " " + spot.name +
                                 (rightHalf ? " right" : " left") + " angle " +
                                 std::to_string(int(angle)) + " speed " + std::to_string(speed));
                    EXPECT_EQ(o.fault, "");
                    ++fig.strikes;
                    exits[hard] = o.exit;
                    fig.exit = std::max(fig.exit, o.exit / fastestCleanHit(l));
                    fig.sideDepth = std::max(fig.sideDepth, o.deepest.side / l.ballRadius);
                    fig.endDepth = std::max(fig.endDepth, o.deepest.end / l.ballRadius);
                    if (o.freedBy < 2 * l.ballRadius) {
                        ++fig.stuck;
                        ADD_FAILURE() << "still pinned, moved " << o.freedBy;
                    }
                }
                fig.notFaster += exits[1] <= exits[0];
            }
        }
    }
}

TEST(Pinch, AStrikeFromAnySideFreesTheBallFasterTheHarderItIsAndNeverTooFastOrDeep) {
    Figures fig;
    for (const Vec2 display :
         {Vec2{1920, 1440}, Vec2{1920, 1080}, Vec2{2400, 1080}, Vec2{1280, 720}})
        battery(display, fig);
    std::printf(
        "pinches: %d strikes, %d left the ball pinned, %d harder strikes no faster; "
        "fastest exit %.2f of the fastest clean hit; deepest edge in a side wall %.2f, "
        "in an end wall %.2f ball radii\n",
        fig.strikes, fig.stuck, fig.notFaster, fig.exit, fig.sideDepth, fig.endDepth);
    EXPECT_EQ(fig.stuck, 0);
    EXPECT_EQ(fig.notFaster, 0);
    EXPECT_LE(fig.exit, 1.001);
    EXPECT_LE(fig.endDepth, 1);
    EXPECT_LE(fig.sideDepth, 1);
}

}  // namespace
}  // namespace aircup
