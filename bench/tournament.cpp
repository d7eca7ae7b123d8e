#include <benchmark/benchmark.h>

#include "engine/game.hpp"
#include "shell/globals.hpp"
#include "support/test_game.hpp"
#include "tournament/planner.hpp"

namespace aircup {
namespace {

// A game with no data folder: the tutorial keys stay in memory, so no cup waits on the disk.
struct BenchGame {
    explicit BenchGame(double rando) : t({.seed = 2014, .wholeGame = true, .inMemory = true}) {
        game->start();
        globals(*game).rando = rando;
    }
    testing::TestGame t;
    std::unique_ptr<Game>& game = t.game;
};

// Whole cups between computer nations, creation through the champion and the medals.
void BM_AllComputerCup(benchmark::State& state) {
    BenchGame b(static_cast<double>(state.range(0)));
    for (auto _ : state) {
        Planner planner;
        planner.create(*b.game);
        benchmark::DoNotOptimize(planner.cup.bronzewinner);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["cups_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AllComputerCup)->Arg(0)->Arg(1);

}  // namespace
}  // namespace aircup
