// A ball in free flight presented at the display's refresh, 30 to 144 times a second, by the loop
// a window and a browser run (playTurn): every refresh shows it one even step further, where a
// picture drawn only as each 50 Hz frame ends stands still on some refreshes and jumps on others.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/frame_pacer.hpp"
#include "match/match_fixture.hpp"
#include "match/watch.hpp"
#include "support/null_renderer.hpp"

namespace aircup {
namespace {

using testing::MatchGame;

// Notes where the ball was last drawn.
class BallRecorder final : public testing::NullRenderer {
  public:
    void image(std::string_view name, double x, double y, const ImageStyle&) override {
        if (name == ball) drawn = {x, y};
    }
    std::string ball;
    Vec2 drawn;
};

struct Steps {
    int refreshes = 0, repeated = 0, skipped = 0;
    double worst = 0;  // the furthest a step strayed from its even length, as a share of it
    void add(const Steps& o) {
        refreshes += o.refreshes;
        repeated += o.repeated;
        skipped += o.skipped;
        worst = std::max(worst, o.worst);
    }
    double share() const { return double(repeated + skipped) / refreshes; }
};

// The ball sent up and down the right half at `speed` units a frame, nobody touching it, presented
// `hz` times a second with the presents up to half a millisecond late. A step on screen is compared
// with the ball's speed over the time between the two presents: less than half of it is a repeated
// picture, more than one and a half a skipped one. Steps near a bounce off a touch line are left
// out: there the way is not straight.
Steps fly(double hz, double speed, bool between) {
    BallRecorder r;
    MatchGame m({.renderer = &r});
    m.frames(1);
    Game& g = m.game();
    r.ball = m.ball()->image;
    const Vec2 size = m.size();
    testing::put(m, {size.x * 0.8, size.y * 0.3}, {-speed * 0.2, speed});
    m.ball()->sync(g);
    m.ball()->jumped();
    g.redraw();  // the picture on show when the flight begins
    std::mt19937 late(int(hz * 100 + speed));
    std::uniform_int_distribution<int> lateness(0, 500);
    FramePacer pacer;
    pacer.restart(0);
    Steps s;
    Vec2 shown;
    bool first = true;
    std::uint64_t bounced = 0;  // the frame of the last bounce
    std::int64_t shownAt = 0;
    const auto runFrame = [](Game& game) { game.frame(Game::Drawing::Later); };
    const std::uint64_t start = g.frameCount();
    for (int k = 1; g.frameCount() - start < 60; ++k) {
        const std::int64_t now = std::llround(k * 1e6 / hz) + lateness(late);
        const Vec2 before = m.ball()->velocity(g);
        if (between) {
            playTurn(g, pacer, now, runFrame);
        } else {
            // As each frame ends, the frame's own picture.
            pacer.advance(now);
            for (int n = 0; pacer.due() && n < FramePacer::kMaxCatchUp; ++n, pacer.ran())
                g.frame();
        }
        const Vec2 v = m.ball()->velocity(g);
        if ((v.y > 0) != (before.y > 0)) bounced = g.frameCount();
        // A picture lies between the last two frames, so a bounce bends the way for two.
        if (!first && g.frameCount() > bounced + 2) {
            const double step = std::hypot(r.drawn.x - shown.x, r.drawn.y - shown.y);
            const double expected =
                std::hypot(v.x, v.y) * double(now - shownAt) / double(FramePacer::kTickMicros);
            ++s.refreshes;
            s.repeated += step < expected / 2;
            s.skipped += step > expected * 1.5;
            s.worst = std::max(s.worst, std::fabs(step / expected - 1));
        }
        // The flight begins with the first frame.
        first = g.frameCount() == start;
        shown = r.drawn;
        shownAt = now;
    }
    return s;
}

TEST(SmoothMotion, TheBallAdvancesAnEvenStepAtEveryRefreshAtAnyRate) {
    for (const double hz : {30.0, 50.0, 60.0, 90.0, 120.0, 144.0}) {
        Steps now, before;
        for (const double speed : {3.0, 12.0, 30.0}) {
            now.add(fly(hz, speed, true));
            before.add(fly(hz, speed, false));
        }
        std::printf(
            "at %3.0f Hz: %d refreshes in free flight, %d repeated and %d skipped steps "
            "(%.1f %%), steps within %.1f %% of even; each frame's own picture: %d repeated, "
            "%d skipped (%.1f %%)\n",
            hz, now.refreshes, now.repeated, now.skipped, 100 * now.share(), 100 * now.worst,
            before.repeated, before.skipped, 100 * before.share());
        EXPECT_GT(now.refreshes, 40);
        EXPECT_LE(now.share(), 0.01) << hz << " Hz";
    }
}

}  // namespace
}  // namespace aircup
