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

// The images of the first picture, the main menu: what start-up draws before anything is on
// screen.
void BM_MainMenuImages(benchmark::State& state) {
    constexpr std::string_view kShown[] = {
        "playbutton",      "settingsbutton", "Headline",    "Headline2",     "obj2014",
        "shinyexperiment", "optioncase",     "bordermain2", "spr_highlight", "spr_not_highlight"};
    for (auto _ : state) {
        state.PauseTiming();
        aircup::AssetRegistry assets;
        aircup::buildAssets(assets);
        state.ResumeTiming();
        for (std::string_view name : kShown)
            if (!assets.image(name)) state.SkipWithError("an image of the menu has no maker");
    }
}
BENCHMARK(BM_MainMenuImages)->Unit(benchmark::kMillisecond);

}  // namespace
