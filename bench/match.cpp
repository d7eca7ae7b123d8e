// A match in play: one logic frame (every entity, the physics step and the contacts), and one
// rendered 1920 x 1080 pitch frame with each renderer the headless platform can pick. The logic
// benchmark also reports how often the last safety net had to put the ball back on the field
// ("rescues", which should stay 0) and the goals scored while it ran.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/game.hpp"
#include "match/ball.hpp"
#include "match/geometry.hpp"
#include "match/paddle.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "shell/globals.hpp"
#include "support.hpp"
#include "support/test_game.hpp"
#include "tournament/planner.hpp"

namespace aircup {
namespace {

using bench::gameArt;
using bench::kDisplay;

// A game on the pitch of a one-player tournament, past the quit offer.
struct Match {
    explicit Match(Renderer* renderer)
        : t({.display = kDisplay,
             .wholeGame = true,
             .renderer = renderer,
             .assets = &gameArt(),
             .inMemory = true}) {
        game->start();
        Globals& g = globals(*game);
        g.playerlist = {"Brazil"};
        game->gotoScreen("wcmain");
        game->frame();
        g.playersprite = largePaddleImage("Brazil");
        g.enemysprite = largePaddleImage("Germany");
        g.haveshownzoomtut = 1;
        game->gotoScreen("wmplayground");
        game->frame();
        for (int i = 0; i < 60; ++i)
            frame();
    }

    // The player's finger chases the ball on its own half and waits in front of its goal
    // otherwise, so that the ball keeps moving between the paddles and the walls.
    void frame() {
        const Pitch p = pitchOf(*game);
        Vec2 target{p.W * 0.85, p.H / 2};
        if (Wmball* ball = game->find<Wmball>()) {
            const Vec2 b = ball->position(*game);
            if (b.x > p.W / 2) target = {b.x + 40 + 60 * std::sin(++phase * 0.1), b.y};
        }
        const Letterbox lb = game->letterbox();
        const Vec2 pixel{lb.offset.x + target.x * lb.scale, lb.offset.y + target.y * lb.scale};
        game->input().queue(
            {down ? InputEvent::Type::TouchMove : InputEvent::Type::TouchDown, 0, pixel});
        down = true;
        game->frame();
    }

    double goals() const {
        const Planner* planner = game->find<Planner>();
        return planner ? planner->playerscore + planner->enemyscore : 0;
    }

    testing::TestGame t;
    std::unique_ptr<Game>& game = t.game;
    bool down = false;
    int phase = 0;
};

void MatchLogicFrame(benchmark::State& state) {
    Match m(nullptr);
    const double goalsBefore = m.goals();
    for (auto _ : state)
        m.frame();
    state.counters["rescues"] = globals(*m.game).ballrescues;
    state.counters["goals"] = m.goals() - goalsBefore;
}
BENCHMARK(MatchLogicFrame);

void RenderPitchFrame(benchmark::State& state, PlatformOptions::RendererKind kind) {
    auto platform = bench::headlessPlatform(state, kind);
    if (!platform) return;
    auto& r = static_cast<sdl::SdlRenderer&>(platform->renderer());
    Match m(&r);  // the background is painted in the first pitch frame; time the frames after
    r.finish();
    for (auto _ : state) {
        m.frame();
        r.finish();
    }
    state.SetLabel(platform->rendererName());
}
BENCHMARK_CAPTURE(RenderPitchFrame, software, PlatformOptions::RendererKind::Software)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderPitchFrame, opengl, PlatformOptions::RendererKind::OpenGL)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace aircup
