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
    // Large enough that what lies under its opaque middle is left undrawn.
    a.addImage("plate", [](double k) {
        art::Sheet s(150, 150, k);
        art::fillDisc(s, {75, 75}, 72, Color::hex(0xE0C040));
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

// How wide the picture's edges are, in pixels: along each row, the run of pixels a fifth to
// four fifths of the way from black to white around each place where the row crosses half
// way, on average. An anti-aliased edge drawn at its size is about a pixel wide; one stretched
// n times over is about n.
inline double edgeWidth(const Pixmap& p) {
    int widths = 0, crossings = 0;
    for (int y = 0; y < p.height(); ++y) {
        auto level = [&](int x) { return p.at(x, y).g / 255.0; };
        auto between = [&](int x) {
            return x >= 0 && x < p.width() && level(x) > 0.2 && level(x) < 0.8;
        };
        for (int x = 1; x < p.width(); ++x) {
            if ((level(x - 1) >= 0.5) == (level(x) >= 0.5)) continue;
            for (int i = x - 1; between(i); --i)
                ++widths;
            for (int i = x; between(i); ++i)
                ++widths;
            ++crossings;
        }
    }
    return crossings ? double(widths) / crossings : 0;
}

// Runs `check` on a headless platform of `display` for each renderer a picture is compared on:
// software, and OpenGL where one can be made. The sanitizer build leaves OpenGL out: the system
// driver leaks on unload (see DrawsTheSamePictureAsTheSoftwareOne).
inline void forEachPictureRenderer(Vec2 display,
                                   const std::function<void(HeadlessPlatform&)>& check) {
    using Kind = PlatformOptions::RendererKind;
#if defined(__SANITIZE_ADDRESS__)
    const Kind kinds[] = {Kind::Software};
#else
    const Kind kinds[] = {Kind::Software, Kind::OpenGL};
#endif
    for (Kind kind : kinds) {
        HeadlessPlatform h(kind, display);
        if (!h.platform && kind == Kind::OpenGL) continue;
        ASSERT_TRUE(h.platform) << h.error;
        check(h);
    }
}

// One frame of `world` shown on the whole display at `artScale`; `draw` runs in that view.
inline Pixmap viewFrame(HeadlessPlatform& h, const Rect& world, double artScale,
                        const std::function<void(Renderer&)>& draw) {
    Renderer& r = h.r();
    const Vec2 d = r.displaySize();
    r.beginFrame(kBlack);
    View v{world, {0, 0, d.x, d.y}};
    v.artScale = artScale;
    r.beginView(v);
    draw(r);
    r.endFrame();
    Pixmap p;
    EXPECT_TRUE(h.r().capture(&p));
    return p;
}

// `shot(unitsAcross, artScale)` pictures the 40-unit "disc" centred in a square view of that
// many units on a 160-pixel display. Shown at two pixels a unit and drawn at that scale, its
// edges are as sharp as at one, where what is drawn at one and stretched has them doubled; its
// place and size stay in units.
inline void expectSharpAtTwoPixelsAUnit(HeadlessPlatform& h,
                                        const std::function<Pixmap(double, double)>& shot) {
    const double one = edgeWidth(shot(160, 1));
    const double doubled = edgeWidth(shot(80, 2));
    const double stretched = edgeWidth(shot(80, 1));  // drawn at one pixel a unit, stretched
    const std::string what = h.platform->rendererName() + ": edges " + std::to_string(one) +
                             " px at scale 1, " + std::to_string(doubled) + " at 2, " +
                             std::to_string(stretched) + " stretched";
    EXPECT_GT(one, 0) << what;
    EXPECT_LE(doubled, one * 1.2) << what;
    EXPECT_GE(stretched, one * 1.6) << what;
    const Rect lit = litBounds(shot(80, 2));
    EXPECT_NEAR(lit.left, 50, 1.5) << what;
    EXPECT_NEAR(lit.right, 109, 1.5) << what;
}

}  // namespace aircup::testing
