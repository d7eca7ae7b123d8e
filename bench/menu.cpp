// One logic frame of the main menu (no drawing): the cost the frame loop adds to every frame.
#include <benchmark/benchmark.h>

#include "assets/build.hpp"
#include "engine/game.hpp"
#include "game/setup.hpp"

namespace {

void BM_MainMenuLogicFrame(benchmark::State& state) {
    aircup::AssetRegistry assets;
    aircup::buildAssets(assets);
    aircup::FixedClock clock;
    aircup::Store store("");
    aircup::Services services;
    services.clock = &clock;
    services.store = &store;
    services.assets = &assets;
    services.seed = 1;
    aircup::Game game(services);
    aircup::setupGame(game);
    game.start();
    for (auto _ : state)
        game.frame();
}
BENCHMARK(BM_MainMenuLogicFrame);

}  // namespace
