#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "assets/sheet.hpp"
#include "engine/assets.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace aircup::testing {

inline constexpr const char* kTestFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A handful of images and one font: enough to see where every kind of drawing lands. "box" and
// "grey" are drawn on first use, as the game's art is; "white" is given ready-made; "disc" is
// drawn by the art's own means at whatever scale it is shown at.
inline AssetRegistry tinyAssets() {
    AssetRegistry a;
    a.addImage("disc", [](double k) {
        art::Sheet s(40, 40, k);
        art::fillDisc(s, {20, 20}, 15, kWhite);
        return art::centred(std::move(s));
    });
    a.addImage("box", [] {
        Pixmap box(20, 10);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x)
                box.set(x, y, x < 10 ? Color::hex(0xFF0000) : Color::hex(0x0000FF));
        return ImageAsset{box, {0, 0}};
    });
    a.addImage("white", ImageAsset{Pixmap(10, 10, kWhite), {5, 5}});
    a.addImage("grey", [] { return ImageAsset{Pixmap(40, 40, Color::hex(0x606060)), {0, 0}}; });
    a.addFont("f", FontAsset{kTestFont, 24});
    return a;
}

struct HeadlessPlatform {
    explicit HeadlessPlatform(
        PlatformOptions::RendererKind kind = PlatformOptions::RendererKind::Software,
        Vec2 display = {200, 100})
        : assets(tinyAssets()) {
        PlatformOptions o;
        o.headless = true;
        o.headlessDisplay = display;
        o.renderer = kind;
        platform = SdlPlatform::create(o, assets, &error);
    }
    sdl::SdlRenderer& r() { return static_cast<sdl::SdlRenderer&>(platform->renderer()); }

    // One frame with the whole display as a view of the same size, then the picture.
    Pixmap frame(const std::function<void(Renderer&)>& draw) {
        Renderer& rr = r();
        const Vec2 d = rr.displaySize();
        rr.beginFrame(kBlack);
        rr.beginView({{0, 0, d.x, d.y}, {0, 0, d.x, d.y}});
        draw(rr);
        rr.endFrame();
        Pixmap p;
        EXPECT_TRUE(r().capture(&p));
        return p;
    }

    AssetRegistry assets;
    std::string error;
    std::unique_ptr<SdlPlatform> platform;
};

inline bool near(Color a, Color b, int tolerance) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance;
}

inline std::string show(Color c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// The rectangle of pixels brighter than black; left > right when there are none.
inline Rect litBounds(const Pixmap& p, int threshold = 40) {
    Rect r{1e9, 1e9, -1e9, -1e9};
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            const Color c = p.at(x, y);
            if (c.r + c.g + c.b > threshold) {
                r.left = std::min(r.left, double(x));
                r.top = std::min(r.top, double(y));
                r.right = std::max(r.right, double(x));
                r.bottom = std::max(r.bottom, double(y));
            }
        }
    return r;
}

}  // namespace aircup::testing
