/*
 * Tests the magnifying lens that opens while a finger is held on the cup screen: where it looks,
 * where its inset is drawn, when it opens and closes, and how the magnifier icon changes its size.
 * Tests send touches with down, move and up and then run frames, because touches take effect as
 * frames pass. The tap window links it all: a short press plays the next fixture, a longer one
 * opens the lens. A lock, cantzoom, keeps the lens shut until a finger that was down at the
 * screen's start has been lifted.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tournament/screen_fixture.hpp"
#include "tournament/zoom.hpp"
#include "tournament/zoom_magnifier.hpp"

namespace aircup {
namespace {

using testing::ScreenCup;

// Compares edge by edge with a small tolerance; what names the rectangle in the failure message,
// as several are checked per case.
void expectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.left, want.left, 1e-9) << what;
    EXPECT_NEAR(got.top, want.top, 1e-9) << what;
    EXPECT_NEAR(got.right, want.right, 1e-9) << what;
    EXPECT_NEAR(got.bottom, want.bottom, 1e-9) << what;
}

// A cup screen whose lens is ready for use, so a test's first hold can open it.
struct Lensed : ScreenCup {
    explicit Lensed(Vec2 display = {1920, 1080}) : ScreenCup({"Brazil"}, display) {
        enter();
        // A hold longer than the tap window, then a lift: the lock is off and nothing is played.
        hold({display.x / 2, display.y / 2}, 20);
        up(0);
        frames(1);
    }
    // Leaves finger 0 down; the caller lifts it with up(0) and runs a frame to close the lens.
    void hold(Vec2 at, int n) {
        down(0, at);
        frames(n);
    }
    // Looked up on each call, since changing the screen makes a new lens and a kept reference
    // would point to the old one.
    ZoomObj& zoom() { return *game->find<ZoomObj>(); }
    bool open() const { return game->secondView().has_value(); }
};

// The lens is centred on the finger until it would cross an edge, then it stops there. A finger at
// (960, 540) gives a left edge of 960 - 202.5 = 757.5; at the far corner the left edge stops at
// 1920 - 405 = 1515.
TEST(ZoomLensTest, RectanglesStopAtTheCornersOfBothLayouts) {
    struct Case {
        Vec2 display, finger;
        Rect world, inset, port;  // screen units, port units, display pixels
    };
    // The 1280 x 800 cases keep the units apart: the screen is 1920 x 1200 units there, the port
    // 1920 x 1080 and the display 1280 x 800 pixels. An inset of 810 x 540 port units becomes 810
    // * 1280 / 1920 = 540 by 540 * 800 / 1080 = 400 pixels.
    const Case cases[] = {
        {{1920, 1080}, {0, 0}, {0, 0, 405, 270}, {0, 0, 810, 540}, {0, 0, 810, 540}},
        {{1920, 1080},
         {1919, 1079},
         {1515, 810, 1920, 1080},
         {1110, 540, 1920, 1080},
         {1110, 540, 1920, 1080}},
        {{1920, 1080},
         {960, 540},
         {757.5, 405, 1162.5, 675},
         {555, 270, 1365, 810},
         {555, 270, 1365, 810}},
        {{1280, 800}, {0, 0}, {0, 0, 405, 300}, {0, 0, 810, 540}, {0, 0, 540, 400}},
        {{1280, 800},
         {1279.5, 799.5},
         {1515, 900, 1920, 1200},
         {1110, 540, 1920, 1080},
         {740, 400, 1280, 800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display.x);
        SCOPED_TRACE(c.finger.x);
        Lensed cup(c.display);
        cup.hold(c.finger, 20);
        ASSERT_TRUE(cup.open());
        expectRect(cup.zoom().lens().world, c.world, "world");
        expectRect(cup.zoom().lens().inset, c.inset, "inset");
        expectRect(cup.game->secondView()->world, c.world, "view world");
        expectRect(cup.game->secondView()->port, c.port, "view port");

        // The outline frames the inset in display pixels, as the 1920 x 1080 port rule gives.
        const auto outline = cup.recorder.image("spr_outline", -1);
        ASSERT_TRUE(outline);
        EXPECT_NEAR(outline->x, c.port.left, 1e-9);
        EXPECT_NEAR(outline->y, c.port.top, 1e-9);
        // The two axes scale apart: at 1280 x 800 this is about 0.94 across and 1.04 down.
        EXPECT_NEAR(outline->style.xscale, c.display.x / 1920 / 0.711, 1e-9);
        EXPECT_NEAR(outline->style.yscale, c.display.y / 1080 / 0.711, 1e-9);

        // The lens's view draws the same picture again.
        ASSERT_EQ(cup.recorder.views.size(), 2u);
        EXPECT_EQ(cup.recorder.count(0), cup.recorder.count(1));
        // Guards the comparison above, which two empty passes would also meet.
        EXPECT_GT(cup.recorder.count(1), 100u);
    }
}

// The lens belongs to finger 0. When that lifts, the lens closes and stays closed for 20 more
// frames, though finger 1 is still down.
TEST(ZoomLensTest, FollowsTheFirstFingerAndGoesWithItsLift) {
    Lensed cup;
    cup.hold({300, 300}, 20);
    ASSERT_TRUE(cup.open());
    cup.move(0, {1000, 600});
    cup.frames(1);
    EXPECT_NEAR(cup.zoom().lens().world.left, 1000 - 202.5, 1e-9);
    EXPECT_NEAR(cup.zoom().lens().world.top, 600 - 135, 1e-9);

    // A second finger neither moves the lens nor keeps it.
    cup.down(1, {100, 100});
    cup.frames(3);
    EXPECT_NEAR(cup.zoom().lens().world.left, 1000 - 202.5, 1e-9);
    cup.up(0);
    cup.frames(1);
    EXPECT_FALSE(cup.open());
    EXPECT_FALSE(cup.recorder.image("spr_outline", -1));
    cup.frames(20);
    EXPECT_FALSE(cup.open());
    EXPECT_EQ(cup.recorder.views.size(), 1u);
}

// Writes the planner's counter by hand instead of waiting. At 1 the lens stays shut, at 0 it
// opens, and a value far below 0 keeps it open, so the test for the end of the window must not ask
// for exactly 0.
TEST(ZoomLensTest, OpensOnlyOnceTheTapWindowHasRunOut) {
    Lensed cup;
    Planner& p = cup.planner();
    cup.hold({500, 500}, 1);
    EXPECT_FALSE(cup.open());  // the frame of the press
    p.cangotoroom = 1;
    cup.frames(1);
    EXPECT_FALSE(cup.open());
    p.cangotoroom = 0;
    cup.frames(1);
    EXPECT_TRUE(cup.open());
    p.cangotoroom = -7;
    cup.frames(1);
    EXPECT_TRUE(cup.open());
}

// Two presses on either side of the limit. Held for 17 frames, the lens opens and the lift leaves
// the screen at "wcmain"; lifted after 15, it never opens and the lift starts the match.
TEST(ZoomLensTest, APressIsATapOrAHoldNeverBoth) {
    {
        Lensed cup;
        cup.down(0, {500, 500});
        cup.frames(16);  // frames 0 to 15 after the press
        EXPECT_FALSE(cup.open());
        cup.frames(1);
        EXPECT_TRUE(cup.open());
        cup.up(0);
        cup.frames(2);
        EXPECT_EQ(cup.game->screen(), "wcmain");  // the long hold played nothing
    }
    {
        Lensed cup;
        cup.down(0, {500, 500});
        bool opened = false;
        for (int i = 0; i < 15; ++i) {
            cup.frames(1);
            // Gathers every frame, so a lens that opened and closed again before the lift would be
            // noticed.
            opened |= cup.open();
        }
        cup.up(0);
        cup.frames(1);
        EXPECT_FALSE(opened);
        EXPECT_EQ(cup.game->screen(), "wmplayground");
    }
}

// ScreenCup, unlike Lensed, has not cleared the lock, so the first hold and lift do that and the
// second hold opens the lens. The hint must show inside the lens, pass 1, and still count as
// unseen afterwards.
TEST(ZoomLensTest, WorksUnderTheZoomHintWithoutDismissingIt) {
    ScreenCup cup({"Brazil"});
    cup.enter(/*hintsSeen=*/false);
    cup.down(0, {500, 300});
    cup.frames(20);
    cup.up(0);
    cup.frames(1);
    cup.down(0, {500, 300});
    cup.frames(20);
    ASSERT_TRUE(cup.game->secondView());
    EXPECT_TRUE(cup.recorder.text("Hold to zoom", 1));
    cup.up(0);
    cup.frames(1);
    EXPECT_EQ(cup.g().haveshownzoomtut, 0);
}

// The finger goes down before the screen opens, and even 60 frames of holding do not open the
// lens. The lift clears cantzoom, and the next hold works as usual.
TEST(ZoomLensTest, AFingerStillDownWhenTheScreenOpensCannotZoomUntilLifted) {
    ScreenCup cup({"Brazil"});
    cup.down(0, {800, 500});
    cup.frames(1);
    cup.enter();
    cup.frames(60);
    EXPECT_TRUE(cup.game->find<ZoomObj>()->cantzoom);
    EXPECT_FALSE(cup.game->secondView());
    cup.up(0);
    cup.frames(1);
    EXPECT_FALSE(cup.game->find<ZoomObj>()->cantzoom);
    cup.down(0, {800, 500});
    cup.frames(20);
    EXPECT_TRUE(cup.game->secondView());
}

// The inset has three sizes here: 810 x 540 at the start, 600 x 400 after the first press and 720
// x 480 after the second. The second press does not bring back the starting size; opening the
// screen again does.
TEST(ZoomLensTest, MagnifierSwitchesTheInsetAndTheScreenStartResetsIt) {
    Lensed cup;
    const Magnifier& icon = *cup.game->find<Magnifier>();
    const Vec2 onIcon{icon.x + 32, icon.y + 32};
    auto press = [&] {
        cup.down(0, onIcon);
        cup.frames(1);
    };
    // Expects finger 0 still down from press. It lifts that finger, opens the lens elsewhere and
    // copies the inset before lifting again, which shows that the chosen size outlasts the press.
    auto insetAfterAHold = [&] {
        cup.frames(20);  // held past the tap window: the lens opens, and the lift is no tap
        cup.up(0);
        cup.frames(1);
        cup.hold({1500, 200}, 20);
        const Rect inset = cup.zoom().lens().inset;
        cup.up(0);
        cup.frames(1);
        return inset;
    };

    press();
    EXPECT_TRUE(icon.zoomedin);
    EXPECT_FALSE(cup.open());
    // Centred on the press at (1020, 800): 1020 - 300 = 720 and 800 - 200 = 600.
    expectRect(cup.zoom().lens().inset, {720, 600, 1320, 1000}, "first press");
    const Rect once = insetAfterAHold();
    EXPECT_DOUBLE_EQ(once.width(), 600);
    EXPECT_DOUBLE_EQ(once.height(), 400);

    press();
    EXPECT_FALSE(icon.zoomedin);
    ASSERT_TRUE(cup.open());  // shown for the frame of the press
    expectRect(cup.game->secondView()->port, {660, 560, 1380, 1040}, "second press");
    const Rect twice = insetAfterAHold();
    EXPECT_DOUBLE_EQ(twice.width(), 720);
    EXPECT_DOUBLE_EQ(twice.height(), 480);

    press();
    // Runs the hold for its effect alone. It ends the press and leaves the icon switched, so that
    // the new screen has something to reset.
    insetAfterAHold();
    cup.game->gotoScreen("wcmain");
    cup.frames(1);
    EXPECT_DOUBLE_EQ(cup.zoom().lens().inset.height(), 540);
    EXPECT_FALSE(cup.game->find<Magnifier>()->zoomedin);
}

// The icon answers in a square of 96 units, from 16 before its corner to 80 after it, with the
// edges themselves left out. Each miss lies on one edge and well inside on the other axis, so it
// tests that edge alone.
TEST(ZoomLensTest, MagnifierAnswersStrictlyInsideItsMargin) {
    ScreenCup cup({"Brazil"});
    cup.enter();
    const Magnifier& m = *cup.game->find<Magnifier>();
    const double l = m.x - 16, t = m.y - 16, r = m.x + 80, b = m.y + 80;
    struct Case {
        Vec2 p;
        bool hit;
    };
    const Case cases[] = {{{l + 0.5, t + 0.5}, true},  {{r - 0.5, b - 0.5}, true},
                          {{l, m.y}, false},           {{r, m.y}, false},
                          {{m.x, t}, false},           {{m.x, b}, false},
                          {{m.x + 32, m.y + 32}, true}};
    for (const Case& c : cases)
        EXPECT_EQ(m.hitTest(*cup.game, c.p), c.hit) << c.p.x << "," << c.p.y;
}

// Saves while a finger on the icon has both switched the inset and opened the lens, so the lock,
// the lens and the icon all differ from their starting state.
TEST(ZoomLensTest, SnapshotKeepsTheLockTheLensAndTheInsetChoice) {
    Lensed cup;
    const Magnifier& icon = *cup.game->find<Magnifier>();
    cup.down(0, {icon.x + 32, icon.y + 32});
    cup.frames(20);  // the magnifier's small inset, then the lens opens over the icon
    ASSERT_TRUE(cup.open());
    const nlohmann::json saved = cup.game->snapshot();
    const Lens before = cup.zoom().lens();

    cup.up(0);
    cup.frames(1);
    cup.game->gotoScreen("wcmain");  // a new lens: locked, default inset, icon off
    cup.frames(1);
    // Makes sure the state to be restored is really gone; otherwise the checks below would pass
    // without restore doing anything.
    ASSERT_FALSE(cup.open());

    std::string error;
    ASSERT_TRUE(cup.game->restore(saved, &error)) << error;
    // No frame runs between restore and these checks, so the lens and its second view must come
    // back from the snapshot itself. Icon and lens are looked up again, because the screen change
    // replaced them.
    EXPECT_TRUE(cup.game->find<Magnifier>()->zoomedin);
    EXPECT_FALSE(cup.zoom().cantzoom);
    EXPECT_TRUE(cup.zoom().lens().visible);
    expectRect(cup.zoom().lens().world, before.world, "world");
    expectRect(cup.zoom().lens().inset, before.inset, "inset");
    ASSERT_TRUE(cup.open());
    expectRect(cup.game->secondView()->port, insetPixels(*cup.game, before.inset), "port");
}

}  // namespace
}  // namespace aircup
