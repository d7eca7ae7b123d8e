/*
 * Checks how the pitch background is laid out, painted and put on screen. The first tests call
 * halfPattern directly and compare tile positions with numbers worked out by hand. The others run
 * a match against a recording renderer, which notes the canvases made and the draws into them, so
 * a test can follow the tiles into the left half, that half into its turned copy, and both onto
 * the screen. Canvas ids count up from 1 and are not reused, which lets the tests name the first
 * pair by number.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "match/background.hpp"
#include "match/geometry.hpp"
#include "match/match_fixture.hpp"
#include "support/null_renderer.hpp"

namespace aircup {
namespace {

using testing::MatchGame;

// Keeps the order in which the tiles were produced, so the tests below pin the drawing order too
// and can pick out single tiles by index. An image that is not in the pattern gives an empty list.
std::vector<double> ysOf(const std::vector<Tile>& tiles, const std::string& image) {
    std::vector<double> ys;
    for (const Tile& t : tiles)
        if (t.image == image) ys.push_back(t.y);
    return ys;
}

// The three plain rows repeat every 1080 / 5 = 216 units, and the second and third start 72 and
// 144 lower, a third of a step each. The first row runs on to 1080 itself, so it has six tiles
// where the others have five.
TEST(BackgroundPattern, TilePositionsOnA1920By1080Pitch) {
    const auto tiles = halfPattern(1920, 1080, 59, 59);
    EXPECT_EQ(ysOf(tiles, "backgroundhd"), (std::vector<double>{0, 216, 432, 648, 864, 1080}));
    EXPECT_EQ(ysOf(tiles, "backgroundhdend"), ysOf(tiles, "backgroundhd"));
    EXPECT_EQ(ysOf(tiles, "backgroundhd2"), (std::vector<double>{72, 288, 504, 720, 936}));
    EXPECT_EQ(ysOf(tiles, "backgroundhd3"), (std::vector<double>{144, 360, 576, 792, 1008}));
    // These two run toward each other from the borders in steps of 220: down from 59 to 499 and up
    // from 1080 - 59 = 1021 to 581. They stop 41 units either side of the middle at 540.
    EXPECT_EQ(ysOf(tiles, "backgroundhd7"), (std::vector<double>{59, 279, 499}));
    EXPECT_EQ(ysOf(tiles, "backgroundhd8"), (std::vector<double>{1021, 801, 581}));
    EXPECT_EQ(ysOf(tiles, "backgroundhd4"), (std::vector<double>{540}));
    EXPECT_EQ(ysOf(tiles, "backgroundhd5end"), (std::vector<double>{59}));
    EXPECT_EQ(ysOf(tiles, "backgroundhd6"), (std::vector<double>{1021}));
    // Goal posts at 59 + 0.22 x 962 = 270.64 and 809.36, the mouth between them left bare.
    const auto posts = ysOf(tiles, "backgroundhd9");
    const auto lines = ysOf(tiles, "backgroundhd10");
    // An ASSERT, because the indexed reads below would run past the end of a shorter list.
    ASSERT_EQ(posts.size(), 4u);
    EXPECT_NEAR(posts[0], 270.64, 1e-9);
    // The second tile of each pair lies 64 units above the first: 270.64 - 64 = 206.64 here, and
    // 1021 - 64 = 957 for the lower pair.
    EXPECT_NEAR(posts[1], 206.64, 1e-9);
    EXPECT_NEAR(posts[2], 1021, 1e-9);
    EXPECT_NEAR(posts[3], 957, 1e-9);
    EXPECT_EQ(lines.size(), 4u);
    EXPECT_NEAR(lines[3], 809.36 + 64, 1e-9);
    // Catches a stray tile that the indexed checks miss: whatever their number, the post and line
    // tiles must stay on the left border and out of the mouth. The 1e-9 lets a tile sit exactly on
    // a post despite rounding.
    for (const Tile& t : tiles) {
        if (t.image == "backgroundhd9" || t.image == "backgroundhd10") {
            EXPECT_EQ(t.x, 59);
            EXPECT_TRUE(t.y <= 270.64 + 1e-9 || t.y >= 809.36 - 1e-9) << t.y;
        }
        if (t.image == "backgroundhd7" || t.image == "backgroundhd8") {
            EXPECT_EQ(t.x, 960);
        }
    }
}

// Here the rows step by 720 / 5 = 144 and the centre tiles by 147, while the tiles at the posts
// are 43 apart instead of 64. The upper post is at 40 + 0.22 x 640 = 180.8.
TEST(BackgroundPattern, TheSmallSetHasItsOwnSteps) {
    const auto tiles = halfPattern(1280, 720, 40, 40);
    EXPECT_EQ(ysOf(tiles, "backgroundsd"), (std::vector<double>{0, 144, 288, 432, 576, 720}));
    EXPECT_EQ(ysOf(tiles, "backgroundsd2"), (std::vector<double>{48, 192, 336, 480, 624}));
    EXPECT_EQ(ysOf(tiles, "backgroundsd7"), (std::vector<double>{40, 187, 334}));
    const auto posts = ysOf(tiles, "backgroundsd9");
    ASSERT_FALSE(posts.empty());
    EXPECT_NEAR(posts[0], 40 + 0.22 * 640, 1e-9);
    EXPECT_NEAR(posts[1], 40 + 0.22 * 640 - 43, 1e-9);
}

// Records the canvases and what is drawn where.
class CanvasRecorder final : public testing::NullRenderer {
  public:
    using NullRenderer::NullRenderer;
    // `target` is the canvas being painted, or kNoCanvas for the screen. `yscale` is filled in for
    // images alone; canvas draws leave it at 1.
    struct Draw {
        CanvasId target;
        std::string what;
        double x, y, angle;
        double yscale = 1;
    };
    // Images drawn straight to the screen are dropped, so the list holds just what goes into a
    // canvas, plus the canvas draws recorded below.
    void image(std::string_view name, double x, double y, const ImageStyle& s) override {
        if (target_ != kNoCanvas)
            draws.push_back({target_, std::string(name), x, y, s.angle, s.yscale});
    }
    CanvasId createCanvas(int w, int h) override {
        sizes[next_] = {double(w), double(h)};
        live.insert(next_);
        ++created;
        return next_++;
    }
    // Answers from `live`, so a test can make a canvas vanish by erasing its id, without the game
    // having released it.
    bool canvasExists(CanvasId id) const override { return live.count(id) != 0; }
    void releaseCanvas(CanvasId id) override { live.erase(id); }
    void setTarget(CanvasId id) override { target_ = id; }
    void resetTarget() override { target_ = kNoCanvas; }
    void canvas(CanvasId id, double x, double y, const ImageStyle& s) override {
        draws.push_back({target_, "canvas" + std::to_string(id), x, y, s.angle});
    }

    std::vector<Draw> draws;
    std::set<CanvasId> live;
    std::map<CanvasId, Vec2> sizes;
    int created = 0;

  private:
    CanvasId target_ = kNoCanvas;
    CanvasId next_ = 1;
};

// A half-turn about (960, 1080) takes a point (x, y) of the left half to (960 - x, 1080 - y), so
// the top left corner ends up at the bottom right of the second canvas.
TEST(BackgroundDrawer, PaintsOnceAndPutsTheHalfOnScreenTwice) {
    CanvasRecorder r;
    MatchGame m({.renderer = &r});  // the pitch is drawn in the frame that enters it
    ASSERT_EQ(r.created, 2);
    const CanvasId left = 1, right = 2;
    EXPECT_EQ(r.sizes[left].x, 960);
    EXPECT_EQ(r.sizes[left].y, 1080);
    int tiles = 0;
    for (const auto& d : r.draws) {
        if (d.target == left) ++tiles;
        if (d.target == right) {
            // The turned copy: the left half turned about its corner placed at (W/2, H).
            EXPECT_EQ(d.what, "canvas1");
            EXPECT_EQ(d.x, 960);
            EXPECT_EQ(d.y, 1080);
            EXPECT_EQ(d.angle, 180);
        }
    }
    // Equal counts mean each tile was painted a single time; a second pass over the canvas would
    // double the number.
    EXPECT_EQ(tiles, int(halfPattern(1920, 1080, 59, 59).size()));
    // Forgets the painting, so that what follows shows an ordinary frame: no new canvases, just
    // the two halves side by side.
    r.draws.clear();
    m.frames(1);
    EXPECT_EQ(r.created, 2);
    std::vector<std::pair<std::string, double>> onScreen;
    for (const auto& d : r.draws)
        if (d.target == kNoCanvas && d.what.rfind("canvas", 0) == 0)
            onScreen.push_back({d.what, d.x});
    EXPECT_EQ(onScreen,
              (std::vector<std::pair<std::string, double>>{{"canvas1", 0}, {"canvas2", 960}}));
    EXPECT_EQ(m.game().find<Backgrounddrawer>()->surfaceexist, 1);
}

// The net behind each goal is painted from post to post, whatever the display's aspect.
TEST(BackgroundDrawer, TheNetSpansTheGoalMouthExactlyAtEveryAspectAndInBothLayouts) {
    const Vec2 displays[] = {{1920, 1440}, {1920, 1080}, {2400, 1080}, {2520, 1080},
                             {1024, 768},  {1280, 720},  {1280, 549}};
    for (const Vec2 display : displays) {
        SCOPED_TRACE(std::to_string(int(display.x)) + "x" + std::to_string(int(display.y)));
        CanvasRecorder r(display);
        MatchGame m({.display = display, .renderer = &r, .pitchArt = true});
        const Pitch p = pitchOf(m.game());
        const std::string net = display.x > 1280 ? "backgroundhd4end" : "backgroundsd4end";
        // The size and origin of the image are needed to turn a draw position into the edges of
        // the net.
        const ImageAsset* img = m.game().assets().image(net);
        ASSERT_NE(img, nullptr);
        int nets = 0;
        for (const auto& d : r.draws) {
            if (d.target != 1 || d.what != net) continue;
            ++nets;
            // A draw position is where the image's origin lands, so the top edge lies the scaled
            // origin above it and the bottom edge the scaled remainder below. A wrong scale shows
            // up even when the position is right.
            const double top = d.y - img->origin.y * d.yscale;
            const double bottom = d.y + (img->height() - img->origin.y) * d.yscale;
            // Positive: net past the post; negative: mouth with no net; in units of the pitch.
            std::printf("net at %dx%d: %+.1f units at the top post, %+.1f at the bottom\n",
                        int(display.x), int(display.y), p.mouthTop() - top,
                        bottom - p.mouthBottom());
            EXPECT_NEAR(top, p.mouthTop(), 0.5);
            EXPECT_NEAR(bottom, p.mouthBottom(), 0.5);
        }
        // Without this count the checks in the loop would pass unnoticed if no net were drawn at
        // all.
        EXPECT_EQ(nets, 1);
    }
}

// The limit is inclusive: a frame of 199999 microseconds keeps the canvases and one of 200000
// repaints them.
TEST(BackgroundDrawer, RepaintsAfterASlowFrameOrALostCanvas) {
    CanvasRecorder r;
    MatchGame m({.renderer = &r});
    m.frames(3);
    ASSERT_EQ(r.created, 2);
    m.clock().micros = 199999;
    m.frames(1);
    EXPECT_EQ(r.created, 2);
    m.clock().micros = 200000;
    m.frames(1);
    EXPECT_EQ(r.created, 4);
    EXPECT_EQ(r.live.size(), 2u);  // the old pair released
    // Back to a short frame, or the next one would count as slow and repaint again.
    m.clock().micros = 20000;
    m.frames(1);
    EXPECT_EQ(r.created, 4);
    // The highest id is the newer canvas of the current pair. Losing it alone still makes two new
    // ones, from 4 to 6, so the halves are rebuilt together.
    r.live.erase(*r.live.rbegin());  // the platform drops the turned half
    m.frames(1);
    EXPECT_EQ(r.created, 6);
    // Leaving the pitch must release what is left, or each match would leak its canvases.
    m.game().gotoScreen("looseroom");
    m.frames(1);
    EXPECT_TRUE(r.live.empty());
}

}  // namespace
}  // namespace aircup
