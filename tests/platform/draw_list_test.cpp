/*
 * Checks that a picture redrawn only where two frames differ comes out right, first on bare lists
 * of draw operations and then through whole renderers. The DrawList tests feed hand-made ops and
 * rectangles to damage and coalesce, and check that enough is covered without too much being
 * redrawn. The IncrementalFrames tests keep one headless renderer alive over successive frames, so
 * its picture carries over from one to the next. In the first of them the same scene function also
 * draws each frame into a new renderer, and the two captures must match pixel for pixel.
 */
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdl/draw_list.hpp"
#include "platform/sdl_fixture.hpp"

namespace aircup::testing {
namespace {

using sdl::DrawOp;

// The ops are measured against this rectangle and damage is given the same one, so both agree on
// what is off screen.
constexpr SDL_Rect kScreen{0, 0, 400, 300};
constexpr Color kRed = Color::hex(0xFF0000);
constexpr Color kGreen = Color::hex(0x00FF00);
constexpr Color kBlue = Color::hex(0x0000FF);

// Alpha alone decides the blending: 255 gives an opaque op with no blend mode, while 128 gives one
// whose result depends on what lies under it.
DrawOp fill(float x, float y, float w, float h, Uint8 alpha = 255) {
    DrawOp op;
    op.dst = {x, y, w, h};
    op.color = {200, 100, 50, alpha};
    op.blend = alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    // Measured last, when place, colour and blend mode are final.
    sdl::measure(op, kScreen, false);
    return op;
}

// One rectangle has to hold r whole, shared edges included. If two neighbours cover r only between
// them, the answer is still false.
bool covers(const std::vector<SDL_Rect>& rects, const SDL_Rect& r) {
    for (const SDL_Rect& a : rects)
        if (r.x >= a.x && r.y >= a.y && r.x + r.w <= a.x + a.w && r.y + r.h <= a.y + a.h)
            return true;
    return false;
}

// Overlaps are counted once per rectangle, so the sum can exceed the pixels covered but never
// falls below them. The cast comes before the product, so the multiplication is done in long.
long area(const std::vector<SDL_Rect>& rects) {
    long sum = 0;
    for (const SDL_Rect& r : rects)
        sum += long(r.w) * r.h;
    return sum;
}

TEST(DrawList, OnlyWhatChangedBetweenTwoFramesIsDamaged) {
    const DrawOp back = fill(0, 0, 400, 300);
    struct Case {
        const char* name;
        std::vector<DrawOp> before, now;
        std::vector<SDL_Rect> damaged;  // each inside some damage rectangle
        long most;                      // damage area at most
    };
    // The limits come from the geometry. The moved sprite spans x 10 to 30 and then 14 to 34, so
    // one 24 by 20 rectangle holds both places. Swapping the translucent pair changes only their
    // 20 by 20 overlap, but damage up to the 60 by 60 box around both is accepted. The sprite at
    // 10.5 ends at 15.5 and touches pixels 10 to 15, six each way; the limit of 12 leaves room for
    // a margin.
    const std::vector<Case> cases = {
        {"the same frame", {back, fill(10, 10, 20, 20)}, {back, fill(10, 10, 20, 20)}, {}, 0},
        {"a sprite moved",
         {back, fill(10, 10, 20, 20), fill(300, 200, 20, 20)},
         {back, fill(14, 10, 20, 20), fill(300, 200, 20, 20)},
         {{10, 10, 24, 20}},
         24 * 20},
        {"a sprite came", {back}, {back, fill(100, 100, 30, 30)}, {{100, 100, 30, 30}}, 900},
        {"a sprite went, the rest shifted up the list",
         {back, fill(50, 50, 10, 10), fill(200, 50, 10, 10), fill(300, 50, 10, 10)},
         {back, fill(200, 50, 10, 10), fill(300, 50, 10, 10)},
         {{50, 50, 10, 10}},
         100},
        {"two overlapping translucent sprites swapped",
         {back, fill(0, 0, 40, 40, 128), fill(20, 20, 40, 40, 128)},
         {back, fill(20, 20, 40, 40, 128), fill(0, 0, 40, 40, 128)},
         {{20, 20, 20, 20}},
         60 * 60},
        {"a fractional position spills around its pixels",
         {back},
         {back, fill(10.5f, 10.5f, 5, 5)},
         {{10, 10, 6, 6}},
         12 * 12},
        {"off screen changes nothing", {back}, {back, fill(500, 500, 10, 10)}, {}, 0},
    };
    // Each case is held from both sides: damage that is too small fails the cover check, and
    // damage that is too generous, such as the whole screen, fails the area check.
    for (const Case& c : cases) {
        const std::vector<SDL_Rect> d = sdl::damage(c.before, c.now, kScreen);
        for (const SDL_Rect& r : c.damaged)
            EXPECT_TRUE(covers(d, r)) << c.name << ": " << r.x << "," << r.y;
        EXPECT_LE(area(d), c.most) << c.name;
    }
}

TEST(DrawList, NearRectanglesMergeAndTheirNumberStaysSmall) {
    // The first two stand 2 pixels apart, from x 10 to 12, and must become one rectangle 22 wide.
    // The third is far off and must stay separate, which leaves two.
    std::vector<SDL_Rect> near{{0, 0, 10, 10}, {12, 0, 10, 10}, {300, 200, 10, 10}};
    sdl::coalesce(near);
    EXPECT_EQ(near.size(), 2u);
    EXPECT_TRUE(covers(near, {0, 0, 22, 10}));
    EXPECT_TRUE(covers(near, {300, 200, 10, 10}));

    std::vector<SDL_Rect> scattered;
    // A grid of 8 columns and 5 rows of 4 by 4 specks, 120 apart; the last, i = 39, lands at 840,
    // 480. None are close, so only the cap on the count can force them together.
    for (int i = 0; i < 40; ++i)
        scattered.push_back({(i % 8) * 120, (i / 8) * 120, 4, 4});
    // coalesce changes the vector in place, so the originals are copied first to check that none
    // was lost in merging.
    const std::vector<SDL_Rect> before = scattered;
    sdl::coalesce(scattered);
    EXPECT_LE(scattered.size(), 12u);
    for (const SDL_Rect& r : before)
        EXPECT_TRUE(covers(scattered, r));
}

// A picture redrawn only where frames differ must equal one drawn whole: every scene below is
// played as a run of frames, and the kept picture after each is compared with a fresh renderer
// that draws that frame alone.
TEST(IncrementalFrames, EqualFramesDrawnWhole) {
    using Scene = std::function<void(Renderer&, int)>;
    // Shows the display's size divided by scale over the whole display. At 1.3 one view unit spans
    // 1.3 pixels, so whole positions in a scene land on fractions of a pixel.
    auto view = [](Renderer& r, double scale) {
        const Vec2 d = r.displaySize();
        r.beginView({{0, 0, d.x / scale, d.y / scale}, {0, 0, d.x, d.y}});
    };
    struct Case {
        const char* name;
        Scene scene;
    };
    // Canvas ids belong to the renderer that made them, and the kept and the fresh renderer run
    // the same scene, so each is looked up by its own address. Entries outlive the renderers,
    // which is why the scenes ask canvasExists before using an id.
    std::map<Renderer*, CanvasId> canvases;
    std::map<Renderer*, std::pair<CanvasId, int>> grounds;  // and how many times painted
    const std::vector<Case> cases = {
        {"a sprite crosses a backdrop",
         [&](Renderer& r, int f) {
             view(r, 1);
             r.rect({0, 0, 200, 100}, {kRed, kGreen, kBlue, kWhite});
             r.image("box", 10 + 7 * f, 20 + 3 * f);
             r.image("white", 150 - 5 * f, 50, {2, 2, 0, kWhite, 0.6});
         }},
        {"a large round sprite crosses a backdrop and the sprites under it",
         [&](Renderer& r, int f) {
             view(r, 1);
             r.rect({0, 0, 200, 100}, {kRed, kGreen, kBlue, kWhite});
             r.image("grey", 60 + 3 * f, 30);
             r.image("white", 100, 50, {3, 3, 0, kWhite, 0.5});
             r.image("plate", 40.3 + 13 * f, 50.6 - 2 * f);
             r.image("box", 55 + 9 * f, 45);
         }},
        {"a turning sprite and a sprite that comes and goes",
         [&](Renderer& r, int f) {
             view(r, 1);
             // A backdrop that only changes downwards, as the screens' skies do.
             const Color sky = Color::hex(0x2050A0), ground = Color::hex(0x80C0F0);
             r.rect({0, 0, 200, 100}, {sky, sky, ground, ground});
             r.image("box", 100, 50, {1.5, 1.5, 17.0 * f});
             // Drawn in frames 1, 3 and 5 only, so the ground under it has to come back in frames
             // 2 and 4.
             if (f % 2) r.image("grey", 20, 20);
         }},
        {"a text that changes, in four colours and in one",
         [&](Renderer& r, int f) {
             view(r, 1);
             r.rect({0, 0, 200, 100}, corners(Color::hex(0x303030)));
             TextStyle s;
             s.colors = {kRed, kGreen, kBlue, kWhite};
             r.text("f", 10, 10, "0:" + std::to_string(59 - f), s);
             s.colors = corners(kWhite);
             s.angle = 10 * f;
             r.text("f", 120, 60, std::to_string(f), s);
         }},
        {"a white text and opaque pictures moving by fractions of a pixel, over and under",
         [&](Renderer& r, int f) {
             view(r, 1);
             r.rect({0, 0, 200, 100}, {kRed, kGreen, kBlue, kWhite});
             // Stretched to 60 pixels: large enough that what it hides is left out around it.
             r.image("grey", 30.7 + 2.6 * f, 20.4 + 1.3 * f, {1.5, 1.5});
             TextStyle s;
             s.colors = corners(kWhite);
             r.text("f", 20.5 + 3.25 * f, 30.75, "Go 42", s);
             r.image("grey", 120.6 - 3.3 * f, 40.5 - 0.7 * f);
             r.image("box", 70.2 + 1.1 * f, 45.9);
         }},
        {"a sprite that shrinks frame by frame, then keeps its size",
         [&](Renderer& r, int f) {
             view(r, 1);
             r.rect({0, 0, 200, 100}, {kRed, kGreen, kBlue, kWhite});
             // Gives 4, 3.25 and 2.5, then stays at 2, since frame 3 would already give 1.75.
             // Frames 3 to 5 thus repeat one size after a run of different ones.
             const double s = std::max(2.0, 4 - 0.75 * f);
             r.image("box", 60, 40, {s, s, 0, kWhite, 0.8});
             r.image("white", 140, 30, {s, 1.5});
         }},
        {"a stretched view of a moving sprite over a canvas",
         [&](Renderer& r, int f) {
             CanvasId& canvas = canvases[&r];
             if (!r.canvasExists(canvas)) {
                 canvas = r.createCanvas(60, 40);
                 r.setTarget(canvas);
                 // Painted once per renderer and then only shown. The target is reset before the
                 // view begins, so that the rest of the scene goes to the frame and not into the
                 // canvas.
                 r.clearTarget(kBlue);
                 r.image("box", 5, 5, {2, 2});
                 r.resetTarget();
             }
             view(r, 1.3);
             r.canvas(canvas, 0, 0, {2.5, 2.5});
             r.image("box", 30 + 4.5 * f, 30);
         }},
        {"an opaque canvas at its own size under moving sprites, painted over halfway",
         [&](Renderer& r, int f) {
             auto& [ground, painted] = grounds[&r];
             if (!r.canvasExists(ground)) {
                 ground = r.createCanvas(120, 80);
                 // A new canvas has no coats yet; without the reset, a count left under the same
                 // address would skip the painting.
                 painted = 0;
             }
             // The second coat goes over the first where that was shown, as one frame later.
             for (const int coats = f < 3 ? 1 : 2; painted < coats; ++painted) {
                 r.setTarget(ground);
                 // Only the first coat clears, so the second box is added to the first. The kept
                 // renderer paints it in frame 3, whereas a fresh one drawing frame 3 or later
                 // paints both coats at once, and the results must agree.
                 if (painted == 0) r.clearTarget(kBlue);
                 r.image("box", 5 + 30 * painted, 5 + 7 * painted, {2, 2});
                 r.resetTarget();
             }
             view(r, 1);
             r.rect({0, 0, 200, 100}, corners(kRed));
             r.canvas(ground, 30.5, 10.25);
             r.image("box", 40 + 6.5 * f, 30.3);
             r.image("white", 100 - 4 * f, 60, {3, 3, 0, kWhite, 0.7});
         }},
        {"a lens over part of the display and an overlay",
         [&](Renderer& r, int f) {
             view(r, 1);
             r.rect({0, 0, 200, 100}, corners(Color::hex(0x406080)));
             r.image("box", 10 + 9 * f, 10);
             // A second view within the same frame: the box's movement in it is stretched to other
             // display pixels than the same units cover in the first view.
             r.beginView({{40, 0, 60, 25}, {100, 0, 200, 100}});
             r.rect({0, 0, 200, 100}, corners(kGreen));
             r.image("box", 35 + 3 * f, 10);
             r.beginOverlay();
             r.rect({0, 90, 10.0 + 20 * f, 100}, corners(kWhite), 0.5);
         }},
    };
    for (const Case& c : cases) {
        // Lives through all six frames of a case, so an error left in one frame can still show in
        // a later one.
        HeadlessPlatform kept;
        ASSERT_TRUE(kept.platform) << kept.error;
        auto draw = [&](HeadlessPlatform& h, int f) {
            h.r().beginFrame(kBlack);
            c.scene(h.r(), f);
            h.r().endFrame();
            Pixmap p;
            // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
            // returns a value.
            EXPECT_TRUE(h.r().capture(&p));
            return p;
        };
        for (int f = 0; f < 6; ++f) {
            // Halfway, the caches of what was shown go as they do with a screen.
            if (f == 3) kept.r().screenLeft();
            const Pixmap incremental = draw(kept, f);
            HeadlessPlatform fresh;
            ASSERT_TRUE(fresh.platform) << fresh.error;
            const Pixmap whole = draw(fresh, f);
            ASSERT_EQ(incremental.width(), whole.width());
            // Counted first and checked once, so a bad frame gives one failure with its size and
            // not one per pixel. The tolerance of 0 demands exact equality.
            int differing = 0;
            for (int y = 0; y < whole.height(); ++y)
                for (int x = 0; x < whole.width(); ++x)
                    differing += !near(incremental.at(x, y), whole.at(x, y), 0);
            EXPECT_EQ(differing, 0) << c.name << ", frame " << f;
        }
    }
}

// A dialog drawn into the kept picture (a headless screenshot) is gone from the next frame,
// though that frame draws the same as the one under the dialog.
TEST(IncrementalFrames, WhatWasDrawnOverThePictureGoesWithTheNextFrame) {
    HeadlessPlatform h;
    ASSERT_TRUE(h.platform) << h.error;
    auto scene = [](Renderer& r) { r.rect({0, 0, 200, 100}, corners(kBlue)); };
    const Pixmap before = h.frame(scene);
    h.r().drawOverFrame();
    h.r().rect({50, 20, 150, 80}, corners(kWhite), 1, false);
    h.r().finishOverlayDrawing();
    Pixmap over;
    ASSERT_TRUE(h.r().capture(&over));
    // Proves that the dialog really reached the picture; otherwise the blue pixel expected after
    // the next frame would show nothing.
    EXPECT_TRUE(near(over.at(100, 50), kWhite, 0));
    const Pixmap after = h.frame(scene);
    EXPECT_TRUE(near(after.at(100, 50), kBlue, 0)) << show(after.at(100, 50));
}

}  // namespace
}  // namespace aircup::testing
