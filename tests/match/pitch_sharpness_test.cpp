// The pitch as the headless runner pictures it on displays of one and two pixels a unit.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/files.hpp"
#include "support/test_game.hpp"
#include "window/process.hpp"

namespace aircup::testing {
namespace {

struct PitchShot {
    double scale = 0;  // display pixels a unit
    double edges = 0;  // spread of the left goal line's edges, in pixels
};

// How wide the edges in a rectangle of the picture are, in pixels, from the steps along each
// row: a change of T made in steps d has T^2 / sum(d^2) pixels of width, 1 for a change in one
// step and n for one spread evenly over n, weighted by the squares of the changes.
double edgeSpread(SDL_Surface* s, int x0, int y0, int x1, int y1) {
    auto light = [s](int x, int y) {
        const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 3;
        return (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000;
    };
    double weighted = 0, squares = 0;
    for (int y = y0; y < y1; ++y) {
        double change = 0, sum = 0;
        for (int x = x0 + 1; x <= x1; ++x) {
            const int d = x < x1 ? light(x, y) - light(x - 1, y) : 0;
            if (std::abs(d) >= 4) {
                change += std::abs(d);
                sum += d * d;
                continue;
            }
            if (change > 40) {
                weighted += change * change;
                squares += sum;
            }
            change = sum = 0;
        }
    }
    return squares > 0 ? weighted / squares : 0;
}

// A match entered on a display of `display`, its picture and state taken two frames in.
PitchShot matchAt(const std::string& display) {
    TempDir dir;
    const std::string shot = (dir / "pitch.png").string(), dump = (dir / "pitch.json").string();
    std::ofstream(dir / "script") << "autoplay on\nuntil wmplayground 20000\nautoplay off\nup 0\n"
                                  << "frames 2\nshot " << shot << "\ndump " << dump << "\n";
    proc::Spec spec;
    spec.argv = {AIRCUP_BINARY, "--headless",
                 "--display",   display,
                 "--seed",      "1",
                 "--data-dir",  (dir / "data").string(),
                 "--script",    (dir / "script").string()};
    const proc::Exit exit = proc::run(spec, std::chrono::seconds(60));
    EXPECT_TRUE(exit.ok()) << display << ": " << exit.describe();
    const nlohmann::json state = nlohmann::json::parse(slurp(dump), nullptr, false);
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    if (state.is_discarded() || !loaded) {
        ADD_FAILURE() << display << ": no picture or state";
        if (loaded) SDL_FreeSurface(loaded);
        return {};
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    PitchShot out;
    out.scale = state["view"]["scale"].get<double>();
    const double L = state["globals"]["leftboarder"], T = state["globals"]["topboarder"];
    // The goal line from the touch line down towards the goal area, where nothing moves before
    // the kick-off: white on the grass's bands.
    auto px = [&](double u) { return int(std::lround(u * out.scale)); };
    out.edges = edgeSpread(rgb, px(L - 25), px(T + 12), px(L + 25), px(T + 100));
    SDL_FreeSurface(rgb);
    return out;
}

// A display that shows the pitch at two pixels a unit gets it painted at that size: the lines'
// edges are as sharp as on a display of one pixel a unit, where the pitch of one pixel a unit
// stretched had them 2.7 pixels wide against 1.1.
TEST(PitchSharpness, TheLinesOfAPitchShownAtTwoPixelsAUnitAreAsSharpAsAtOne) {
    const PitchShot one = matchAt("1920x1080"), two = matchAt("3840x2160");
    ASSERT_DOUBLE_EQ(one.scale, 1);
    ASSERT_DOUBLE_EQ(two.scale, 2);
    EXPECT_GT(one.edges, 0.5);
    EXPECT_LE(two.edges, 1.2 * one.edges) << one.edges << " px at one pixel a unit";
}

}  // namespace
}  // namespace aircup::testing
