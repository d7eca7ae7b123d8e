// One logic frame of the main menu (no drawing): the cost the frame loop adds to every frame.
#include <benchmark/benchmark.h>

#include "support/test_game.hpp"

namespace {

void BM_MainMenuLogicFrame(benchmark::State& state) {
    aircup::testing::TestGame t({.art = true, .wholeGame = true, .inMemory = true});
    t.game->start();
    for (auto _ : state)
        t.game->frame();
}
BENCHMARK(BM_MainMenuLogicFrame);

}  // namespace
