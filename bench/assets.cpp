#include <benchmark/benchmark.h>

#include "assets/build.hpp"
#include "assets/parts.hpp"

namespace {

void drawEveryImage(const aircup::AssetRegistry& assets) {
    for (std::string_view name : assets.imageNames())
        benchmark::DoNotOptimize(assets.image(name));
}

// Every image drawn, every sound synthesised, every font named: what a session that shows all
// the art pays in all (start-up itself draws only what the first screen shows). It has to stay
// far below 200 ms.
void BM_BuildAssets(benchmark::State& state) {
    for (auto _ : state) {
        aircup::AssetRegistry assets;
        aircup::buildAssets(assets);
        drawEveryImage(assets);
    }
}
BENCHMARK(BM_BuildAssets)->Unit(benchmark::kMillisecond);

// The largest share: 32 flags and 64 paddle faces.
void BM_NationImages(benchmark::State& state) {
    for (auto _ : state) {
        aircup::AssetRegistry assets;
        aircup::art::addNationImages(assets);
        drawEveryImage(assets);
    }
}
BENCHMARK(BM_NationImages)->Unit(benchmark::kMillisecond);

}  // namespace
