// Whole cups played by the built-in player, which strikes the ball wherever it lies on its half
// and draws back when the ball sticks, at aspect ratios from 4:3 to 20:9: a ball never stays in
// one spot within the human paddle's reach for two seconds (in a corner, against a wall or
// anywhere else), and never ends a frame deep in an end wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "match/ball.hpp"
#include "match/geometry.hpp"
#include "match/paddle.hpp"
#include "match/watch.hpp"
#include "shell/globals.hpp"
#include "shell/names.hpp"
#include "support/test_game.hpp"

namespace aircup {
namespace {

using testing::TestGame;

constexpr int kDeadFrames = 2 * kFramesPerSecond;
// A match at the default length lasts about 1250 frames with its goals; far beyond it the clock
// stood still for good.
constexpr long kEndlessMatch = 20000;

// Whether a paddle whose centre may go anywhere in `area` can touch a ball at `b`.
bool withinReach(const Rect& area, Vec2 b, double touching) {
    const double dx = std::max({area.left - b.x, 0.0, b.x - area.right});
    const double dy = std::max({area.top - b.y, 0.0, b.y - area.bottom});
    return std::hypot(dx, dy) < touching;
}

struct DeadBalls {
    int matches = 0;
    int episodes = 0;     // stays of kDeadFrames or more within reach
    int longest = 0;      // frames
    long frames = 0;      // frames played with a ball on the pitch
    double endDepth = 0;  // the deepest the ball's edge went into an end wall, in its radii
};

// How long the ball has stayed within one diameter of one spot, within the paddle's reach.
class Stay {
  public:
    explicit Stay(DeadBalls& out) : out_(out) {}
    void see(Vec2 b, double diameter, bool inReach) {
        if (!inReach || std::hypot(b.x - spot_.x, b.y - spot_.y) > diameter) {
            end();
            spot_ = b;
        }
        if (inReach) ++frames_;
    }
    void end() {
        if (frames_ >= kDeadFrames) ++out_.episodes;
        out_.longest = std::max(out_.longest, frames_);
        frames_ = 0;
    }

  private:
    DeadBalls& out_;
    Vec2 spot_;
    int frames_ = 0;
};

// Cups by the built-in player from `seed` on until `matches` matches have been played.
void play(Vec2 display, std::uint64_t seed, int matches, DeadBalls& out) {
    TestGame t({.display = display, .seed = seed, .art = true, .wholeGame = true});
    t.game->start();
    t.game->setAutoplay(true);
    Game& g = *t.game;
    Stay stay(out);
    long onPitch = 0;
    int played = 0;
    while (played < matches) {
        t.frames(1);
        const bool pitch = g.screen() == kPitchScreen;
        if (pitch && onPitch == 0) ++played;
        onPitch = pitch ? onPitch + 1 : 0;
        ASSERT_LT(onPitch, kEndlessMatch)
            << display.x << "x" << display.y << " seed " << seed << ": a match that never ends";
        Wmball* ball = pitch ? g.find<Wmball>() : nullptr;
        if (!ball) {
            stay.end();
            continue;
        }
        ++out.frames;
        const Pitch p = pitchOf(g);
        const MatchLayout& l = matchLayout(g);
        const Vec2 size = paddleSize(g, *g.find<Wmyou>());
        const Rect reach{p.W / 2, p.T + size.y / 2, p.W - p.L - size.x / 2, p.H - p.T - size.y / 2};
        const Vec2 b = ball->position(g);
        out.endDepth =
            std::max(out.endDepth, testing::wallDepth(p, b, l.ballRadius).end / l.ballRadius);
        stay.see(b, 2 * l.ballRadius, withinReach(reach, b, l.paddleRadius + l.ballRadius));
    }
    stay.end();
    out.matches += played;
}

TEST(WholeMatches, NoBallStaysTwoSecondsWithinReachOrEndsAFrameInsideAnEndWall) {
    DeadBalls d;
    std::uint64_t seed = 1;
    for (const Vec2 display :
         {Vec2{1920, 1080}, Vec2{1280, 720}, Vec2{1920, 1440}, Vec2{2400, 1080}, Vec2{1024, 768}})
        play(display, seed++, 18, d);
    std::printf(
        "whole matches: %d stays of 2 s or more within reach in %d matches (%ld frames "
        "with a ball), longest %d frames; deepest edge in an end wall %.2f ball radii\n",
        d.episodes, d.matches, d.frames, d.longest, d.endDepth);
    EXPECT_EQ(d.matches, 90);
    EXPECT_EQ(d.episodes, 0) << "longest stay " << d.longest << " frames";
    EXPECT_LE(d.endDepth, 1);
}

}  // namespace
}  // namespace aircup
