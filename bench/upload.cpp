#include <benchmark/benchmark.h>

#include <SDL.h>

#include <vector>

#include "assets/build.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/texture_upload.hpp"

namespace aircup {
namespace {

// Every image of the game handed to the software renderer as a texture, as each is the first
// time it is drawn: the first picture waits for ten of them, and each new screen for its own.
void BM_UploadEveryImage(benchmark::State& state) {
    AssetRegistry assets;
    buildAssets(assets);
    std::vector<const Pixmap*> images;
    for (std::string_view name : assets.imageNames())
        if (const Pixmap* p = assets.pixels(name); p && !p->empty()) images.push_back(p);
    sdl::Surface target(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    sdl::RendererHandle renderer(target ? SDL_CreateSoftwareRenderer(target.get()) : nullptr);
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    for (auto _ : state)
        for (const Pixmap* p : images) {
            bool opaque = false;
            benchmark::DoNotOptimize(sdl::uploadImage(renderer.get(), *p, &opaque));
        }
    state.SetLabel(std::to_string(images.size()) + " images");
}
BENCHMARK(BM_UploadEveryImage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace aircup
