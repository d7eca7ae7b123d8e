#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "assets/raster.hpp"
#include "assets/strokefont.hpp"

namespace aircup::art {
namespace {

double area(const Mask& m) {
    double sum = 0;
    for (float v : m.a)
        sum += v;
    return sum;
}

// Anti-aliasing must not change how much of the image a shape covers, or thin stripes and
// small stars would come out too light or too heavy.
TEST(Raster, CoverageMatchesTheShapesArea) {
    constexpr int w = 64, h = 48;
    EXPECT_NEAR(area(box({3.25, 4.5, 40.75, 20.25}, w, h)), 37.5 * 15.75, 1e-3);
    EXPECT_NEAR(area(fill(polygon({{2.5, 3}, {50.2, 10.7}, {20.1, 44.9}}), w, h)),
                0.5 * std::fabs((50.2 - 2.5) * (44.9 - 3) - (20.1 - 2.5) * (10.7 - 3)), 0.05);
    EXPECT_NEAR(area(disc({30.3, 22.7}, 15.2, w, h)), std::numbers::pi * 15.2 * 15.2, 1.0);
    EXPECT_NEAR(area(ring({30, 24}, 20, 12, w, h)), std::numbers::pi * (400 - 144), 1.5);
    // Overlapping contours unite whichever way they wind; shapes past the edge are cut off.
    const Contour a = rectContour({0, 0, 20, 20});
    Contour b = rectContour({10, 0, 30, 20});
    std::reverse(b.begin(), b.end());
    EXPECT_NEAR(area(fill(std::vector<Contour>{a, b}, w, h)), 600, 1e-3);
    EXPECT_NEAR(area(box({-10, -10, 10, 10}, w, h)), 100, 1e-3);
    EXPECT_NEAR(area(fill(rectContour({54, 40, 80, 60}), w, h)), 80, 1e-3);
}

TEST(Raster, CutsAndClipsCombineMasks) {
    constexpr int w = 40, h = 40;
    Mask m = box({0, 0, 40, 40}, w, h);
    subtract(m, box({10, 10, 30, 30}, w, h));
    EXPECT_NEAR(area(m), 1600 - 400, 1e-3);
    intersect(m, box({0, 0, 20, 40}, w, h));
    EXPECT_NEAR(area(m), 800 - 200, 1e-3);
}

TEST(StrokeFont, TextFitsTheWidthItWasFittedTo) {
    TextLook look;
    look.outline = 3;
    const double h = fitHeight("GOT IT", 200, 100, look);
    const double drawn = textWidth("GOT IT", h) + 2 * (look.weight * h + look.outline);
    EXPECT_NEAR(drawn, 200, 1e-6);
    EXPECT_EQ(fitHeight("I", 1000, 40, look), 40);
    // Unknown characters take a blank's place instead of vanishing.
    EXPECT_EQ(textWidth("A~B", 12), textWidth("A B", 12));
    EXPECT_TRUE(textSegments(" ", {0, 0}, 12).empty());
}

}  // namespace
}  // namespace aircup::art
