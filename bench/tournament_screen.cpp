// One whole 1920 x 1080 frame of the tournament screen in the knockout stage (32 table rows, a
// bracket with scores, the next fixture), with each renderer the headless platform can pick;
// once as it normally is and once with the lens open, which draws the picture a second time.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/sdl/sdl_platform.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "shell/globals.hpp"
#include "support.hpp"
#include "support/test_game.hpp"
#include "tournament/planner.hpp"

namespace aircup {
namespace {

using bench::gameArt;

// Brazil's group stage won and its round-of-16 match recorded: the quarter-finals are next.
void reachQuarterFinals(Game& game) {
    Planner& p = *game.find<Planner>();
    while (p.cup.canrenderroundofsixteen || p.cup.qfinals.size() < 8) {
        p.playerscore = 2;  // the right-hand paddle is Brazil's
        p.enemyscore = 0;
        p.wcaddmatch(game);
        p.wcrendermatches(game);
        p.cup.sortGroups();
    }
}

void TournamentScreenFrame(benchmark::State& state, PlatformOptions::RendererKind kind, bool lens) {
    auto platform = bench::headlessPlatform(state, kind);
    if (!platform) return;
    testing::TestGame t(
        {.wholeGame = true, .renderer = &platform->renderer(), .assets = &gameArt()});
    Game& game = *t.game;
    game.start();
    globals(game).playerlist = {"Brazil"};
    game.gotoScreen("wcmain");
    game.frame();
    reachQuarterFinals(game);
    globals(game).playtutorial = globals(game).haveshownzoomtut = 1;
    if (lens) {
        // Held past the tap window after a first lift, so the lens stays open.
        for (int pass = 0; pass < 2; ++pass) {
            game.input().queue({InputEvent::Type::TouchDown, 0, {700, 700}, Key::Back});
            for (int i = 0; i < 20; ++i)
                game.frame();
            if (pass == 0) game.input().queue({InputEvent::Type::TouchUp, 0, {}, Key::Back});
            game.frame();
        }
        if (!game.secondView()) state.SkipWithError("the lens did not open");
    }
    auto& r = static_cast<sdl::SdlRenderer&>(platform->renderer());
    for (int i = 0; i < 5; ++i)
        game.frame();  // textures are made on first use; time the frames after
    r.finish();
    for (auto _ : state) {
        game.frame();
        r.finish();
    }
    state.SetLabel(platform->rendererName() + (lens ? ", lens open" : ""));
}

BENCHMARK_CAPTURE(TournamentScreenFrame, software, PlatformOptions::RendererKind::Software, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TournamentScreenFrame, software_lens, PlatformOptions::RendererKind::Software,
                  true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TournamentScreenFrame, opengl, PlatformOptions::RendererKind::OpenGL, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TournamentScreenFrame, opengl_lens, PlatformOptions::RendererKind::OpenGL, true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace aircup
