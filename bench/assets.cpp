#include <benchmark/benchmark.h>

#include "assets/build.hpp"
#include "assets/parts.hpp"

namespace {

// Start-up builds every image, sound and font entry; it has to stay far below 200 ms.
void BM_BuildAssets(benchmark::State& state) {
    for (auto _ : state) {
        aircup::AssetRegistry assets;
        aircup::buildAssets(assets);
        benchmark::DoNotOptimize(assets);
    }
}
BENCHMARK(BM_BuildAssets)->Unit(benchmark::kMillisecond);

// The largest share: 32 flags and 64 paddle faces.
void BM_NationImages(benchmark::State& state) {
    for (auto _ : state) {
        aircup::AssetRegistry assets;
        aircup::art::addNationImages(assets);
        benchmark::DoNotOptimize(assets);
    }
}
BENCHMARK(BM_NationImages)->Unit(benchmark::kMillisecond);

}  // namespace
