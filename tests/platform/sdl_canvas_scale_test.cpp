#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/sdl_fixture.hpp"

namespace aircup::testing {
namespace {

// A canvas painted on a display that shows a unit as two pixels holds two pixels a unit: what
// is painted into it (the pitch's markings) has edges as sharp as at one, where the canvas of
// one pixel a unit stretched would double them. Its place and size stay in units.
TEST(SdlCanvasScale, ACanvasShownLargerIsPaintedAtItsSizeWithEdgesAsSharp) {
    forEachPictureRenderer({160, 160}, [](HeadlessPlatform& h) {
        auto shot = [&](double unitsAcross, double artScale) {
            return viewFrame(h, {0, 0, unitsAcross, unitsAcross}, artScale, [&](Renderer& r) {
                const CanvasId c = r.createCanvas(40, 40);
                r.setTarget(c);
                r.clearTarget(kBlack);
                r.image("disc", 20, 20);
                r.resetTarget();
                r.canvas(c, unitsAcross / 2 - 20, unitsAcross / 2 - 20);
            });
        };
        expectSharpAtTwoPixelsAUnit(h, shot);
    });
}

// The pitch's way of painting, at a phone's 1.24 pixels a unit: opaque tiles edge to edge in
// units fill the left half's canvas without a seam of its black ground (the software path cuts
// each place and size short), the right half is that canvas turned into a second one, and the
// two side by side cover the display. The display then shows a unit at another size: both
// canvases are gone, for their owner to paint again at the new one.
TEST(SdlCanvasScale, TilesMeetWithoutSeamsAtAScaleThatIsNoWholeNumber) {
    forEachPictureRenderer({249, 124}, [](HeadlessPlatform& h) {
        const double scale = 124.0 / 100, W = 249 / scale, H = 100;
        CanvasId left = kNoCanvas, right = kNoCanvas;
        const Pixmap p = viewFrame(h, {0, 0, W, H}, scale, [&](Renderer& r) {
            const int w = int(std::ceil(W / 2)), hh = int(H);
            left = r.createCanvas(w, hh);
            r.setTarget(left);
            r.clearTarget(kBlack);
            for (double y = 0; y < H; y += 40)
                for (double x = 0; x < W / 2; x += 40)
                    r.image("grey", x, y);
            r.resetTarget();
            right = r.createCanvas(w, hh);
            r.setTarget(right);
            r.clearTarget(kBlack);
            r.canvas(left, W / 2, H, {1, 1, 180});
            r.resetTarget();
            r.canvas(left, 0, 0);
            r.canvas(right, W / 2, 0);
        });
        const std::string what = h.platform->rendererName();
        int dark = 0;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x)
                dark += p.at(x, y).g < 0x50;
        EXPECT_EQ(dark, 0) << what << ": pixels of the canvases' black ground on show";
        EXPECT_TRUE(h.r().canvasExists(left) && h.r().canvasExists(right)) << what;

        viewFrame(h, {0, 0, 249, 124}, 1, [](Renderer&) {});
        EXPECT_FALSE(h.r().canvasExists(left)) << what;
        EXPECT_FALSE(h.r().canvasExists(right)) << what;
    });
}

}  // namespace
}  // namespace aircup::testing
