#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "assets/build.hpp"
#include "platform/sdl/sdl_platform.hpp"

namespace aircup::bench {

inline constexpr Vec2 kDisplay{1920, 1080};

// The game's own art, shared by every benchmark of a program.
inline const AssetRegistry& gameArt() {
    static const AssetRegistry registry = [] {
        AssetRegistry a;
        buildAssets(a);
        return a;
    }();
    return registry;
}

// A headless platform at kDisplay drawing with `kind`; nullptr, with the benchmark skipped and
// the reason given, where this machine has no such renderer.
inline std::unique_ptr<SdlPlatform> headlessPlatform(benchmark::State& state,
                                                     PlatformOptions::RendererKind kind) {
    PlatformOptions o;
    o.headless = true;
    o.headlessDisplay = kDisplay;
    o.renderer = kind;
    std::string error;
    auto platform = SdlPlatform::create(o, gameArt(), &error);
    if (!platform) state.SkipWithError(error.c_str());
    return platform;
}

}  // namespace aircup::bench
