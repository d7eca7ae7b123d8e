// One busy 1920 x 1080 frame, the way the tournament screen and the picker fill it: a gradient,
// the 32 flags and the 32 paddle faces (two of them turning), and a hundred short texts, with
// each renderer the headless platform can pick. Set AIRCUP_RENDER_SHOT=prefix to save each
// renderer's picture.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/sdl_platform.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "support.hpp"
#include "tournament/catalogue.hpp"

namespace aircup {
namespace {

using bench::gameArt;
using bench::kDisplay;

void busyFrame(Renderer& r, int frame) {
    r.beginFrame(kBlack);
    r.beginView({{0, 0, kDisplay.x, kDisplay.y}, {0, 0, kDisplay.x, kDisplay.y}});
    r.rect({0, 0, kDisplay.x, kDisplay.y}, {Color::hex(0xEAF4E8), Color::hex(0xD8ECF8),
                                            Color::hex(0xF8F0D8), Color::hex(0xE8E8F4)});
    const double column = kDisplay.x / 8.08;
    TextStyle label;
    label.halign = HAlign::Center;
    label.valign = VAlign::Middle;
    label.colors = corners(Color::hex(0x008000));
    for (int i = 0; i < kNations; ++i) {
        const Nation& n = kCatalogue[i];
        const double x = (i / 4) * column, y = 760 + (i % 4) * 70;
        r.image(flagImage(n.name), x + 30, y,
                {1 + 0.1 * ((frame + i) % 3), 1 + 0.1 * ((frame + i) % 3)});
        r.text("font8", x + 72, y, std::to_string((i * 7) % 10), label);
        r.text("font8", x + 135.2, y, std::to_string((i * 3) % 7 - 3), label);
        // Faces scale as on the picker; only the two on the pitch ever turn.
        const double turn = i < 2 ? double(frame % 360) : 0;
        r.image(largePaddleImage(n.name), 120 + (i % 16) * 112, 150 + (i / 16) * 260,
                {0.5, 0.5, turn});
        TextStyle name = label;
        name.colors = {Color::hex(0xFF0000), Color::hex(0x0000FF), Color::hex(0xFFA040),
                       Color::hex(0x800080)};
        name.xscale = name.yscale = 0.6;
        r.text("font8", 120 + (i % 16) * 112, 250 + (i / 16) * 260, std::string(n.name), name);
    }
    r.beginOverlay();
    r.rect({800, -4, 1120, 60}, {Color::hex(0x00FF00), Color::hex(0x008000), Color::hex(0xC0C0C0),
                                 Color::hex(0xFF0000)});
    r.rect({804, 0, 1116, 56}, corners(kWhite));
    r.text("font8", 960, 4, "Achievement unlocked", {HAlign::Center, VAlign::Top});
    r.endFrame();
}

void RenderBusyFrame(benchmark::State& state, PlatformOptions::RendererKind kind) {
    auto platform = bench::headlessPlatform(state, kind);
    if (!platform) return;
    auto& r = static_cast<sdl::SdlRenderer&>(platform->renderer());
    busyFrame(r, 0);  // textures are made on first use; time the frames after
    r.finish();
    int frame = 0;
    for (auto _ : state) {
        busyFrame(r, ++frame);
        r.finish();
    }
    state.SetLabel(platform->rendererName() + ", " + std::to_string(gameArt().imageCount()) +
                   " images in the registry");
    if (const char* prefix = std::getenv("AIRCUP_RENDER_SHOT"))
        r.savePng(std::string(prefix) + platform->rendererName() + ".png", nullptr);
}

BENCHMARK_CAPTURE(RenderBusyFrame, software, PlatformOptions::RendererKind::Software)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderBusyFrame, opengl, PlatformOptions::RendererKind::OpenGL)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace aircup
