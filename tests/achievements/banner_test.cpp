/*
 * Tests the achievement banners by running whole games against a RecordingRenderer and reading
 * back the texts and boxes of the last overlay pass. Titles are queued through show_achievements,
 * frames are advanced by hand, and the drawn result is compared with the achieveturn queue. The
 * tests cover the timing of queued banners, their geometry, and what a change of screen does to
 * them.
 */
#include <gtest/gtest.h>

#include "achievements/banner.hpp"
#include "achievements/recording_renderer.hpp"
#include "achievements/unlock.hpp"
#include "shell/globals.hpp"
#include "support/test_game.hpp"

namespace aircup {
namespace {

using testing::RecordingRenderer;

// A started game that draws into a recording renderer.
struct DrawnGame {
    explicit DrawnGame(Vec2 display = {1920, 1080})
        : renderer(display),
          t({.display = display, .seed = 3, .wholeGame = true, .renderer = &renderer}) {
        game->start();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            game->frame();
    }
    // The banner text drawn in the last frame, "" for none.
    std::string drawn() const {
        for (const auto& t : renderer.texts)
            if (t.font == "font9") return t.text;
        return "";
    }

    // Must stay declared before t, which receives its address: members are built in this order and
    // destroyed in reverse, so the renderer outlives the game that draws into it.
    RecordingRenderer renderer;
    testing::TestGame t;
    std::unique_ptr<Game>& game = t.game;
};

TEST(BannerTest, UnlocksInOneFrameShowOneAfterAnotherFor86FramesEach) {
    DrawnGame d;
    const std::vector<std::string> titles{"Won by 5", "First win", "50 goals scored"};
    for (const auto& title : titles)
        show_achievements(*d.game, title, true);
    // The product is truncated before 1 is added, so 50 frames a second would give 85 + 1 = 86.
    const int frames = static_cast<int>(d.game->fps() * 1.7) + 1;
    ASSERT_EQ(frames, 86);
    for (std::size_t i = 0; i < titles.size(); ++i) {
        for (int f = 0; f < frames; ++f) {
            d.frames(1);
            ASSERT_EQ(d.drawn(), titles[i]) << i << " " << f;
            ASSERT_EQ(d.renderer.texts.size(), 1u);  // the others wait unseen
        }
        // A title stays in the queue through its own last frame, so the sizes seen here are 3, 2
        // and 1; the next frame moves on.
        EXPECT_EQ(achieveturnTexts(*d.game).size(), titles.size() - i);
    }
    d.frames(1);
    EXPECT_EQ(d.drawn(), "");
    EXPECT_TRUE(globals(*d.game).achieveturn.empty());
    EXPECT_EQ(d.game->findType("achievement_obj"), nullptr);
}

TEST(BannerTest, TheBoxHangsFromTheTopAndScalesWithTheDisplayWidth) {
    for (double width : {1920.0, 1280.0}) {
        SCOPED_TRACE(width);
        DrawnGame d({width, width * 9 / 16});
        show_achievements(*d.game, "First goal", true);  // 10 characters: 100 x 40 at scale 1
        d.frames(1);
        // At width 1280 the scale is 2/3, so the 100 x 40 text shrinks to about 66.7 x 26.7. The
        // borders of 4 and 8 units do not scale: at width 1920 the frame spans x 902 to 1018 and
        // the box 906 to 1014.
        const double s = width / 1920, dx = width / 2, sw = 100 * s, sh = 40 * s;
        ASSERT_EQ(d.renderer.boxes.size(), 2u);
        const Rect frame = d.renderer.boxes[0].rect, box = d.renderer.boxes[1].rect;
        EXPECT_DOUBLE_EQ(frame.left, dx - sw / 2 - 8);
        EXPECT_DOUBLE_EQ(frame.top, -4);
        EXPECT_DOUBLE_EQ(frame.right, dx + sw / 2 + 8);
        EXPECT_DOUBLE_EQ(frame.bottom, sh + 8);
        EXPECT_EQ(d.renderer.boxes[0].colors,
                  (Corners{Color::hex(0x00FF00), Color::hex(0x008000), Color::hex(0xC0C0C0),
                           Color::hex(0xFF0000)}));
        EXPECT_DOUBLE_EQ(box.left, dx - sw / 2 - 4);
        EXPECT_DOUBLE_EQ(box.top, 0);
        EXPECT_DOUBLE_EQ(box.right, dx + sw / 2 + 4);
        EXPECT_DOUBLE_EQ(box.bottom, sh + 4);
        EXPECT_EQ(d.renderer.boxes[1].colors, corners(Color::hex(0xFFFFFF)));
        ASSERT_EQ(d.renderer.texts.size(), 1u);
        const auto& text = d.renderer.texts[0];
        EXPECT_DOUBLE_EQ(text.x, dx);
        EXPECT_DOUBLE_EQ(text.y, 4);
        EXPECT_DOUBLE_EQ(text.style.xscale, s);
        EXPECT_DOUBLE_EQ(text.style.yscale, s);
        EXPECT_EQ(text.style.halign, HAlign::Center);
        EXPECT_EQ(text.style.valign, VAlign::Top);
    }
}

TEST(BannerTest, ABannerFromTheLastFrameOfAScreenShowsOnTheNext) {
    DrawnGame d;
    // One player only: once a Planner exists, a list of several players would block the unlock.
    globals(*d.game).playerlist = {"Brazil"};
    d.game->gotoScreen("wcmain");
    d.frames(1);
    d.game->gotoScreen("wmplayground");
    d.frames(10);
    show_achievements(*d.game, "First goal", true);
    // The change is requested before any frame has drawn the banner, so its full 86 frames fall on
    // the new screen: 1 + 85 with the text, then a blank one.
    d.game->gotoScreen("wcmain");
    d.frames(1);
    EXPECT_EQ(d.game->screen(), "wcmain");
    EXPECT_EQ(d.drawn(), "First goal");
    d.frames(85);
    EXPECT_EQ(d.drawn(), "First goal");
    d.frames(1);
    EXPECT_EQ(d.drawn(), "");
}

TEST(BannerTest, TheMainMenuStartsANewQueueAndDropsWaitingBanners) {
    DrawnGame d;
    show_achievements(*d.game, "First goal", true);
    show_achievements(*d.game, "First win", true);
    d.frames(5);
    d.game->gotoScreen("wcsettings");
    d.frames(1);
    d.game->gotoScreen("wcmainmenu");
    d.frames(1);
    EXPECT_TRUE(globals(*d.game).achieveturn.empty());
    EXPECT_EQ(d.drawn(), "");
    show_achievements(*d.game, "Won by 5", true);
    d.frames(1);
    EXPECT_EQ(d.drawn(), "Won by 5");
    // Exactly one banner object must exist, so the dropped queue leaves no second one behind
    // beside the new one.
    EXPECT_EQ(d.game->findAll<AchievementObj>().size(), 1u);
}

}  // namespace
}  // namespace aircup
