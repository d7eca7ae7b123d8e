#include <gtest/gtest.h>

#include "tournament/screen.hpp"
#include "tournament/screen_fixture.hpp"

namespace aircup {
namespace {

using testing::ScreenCup;
using testing::ScreenRecorder;

constexpr Corners kGradient{Color::hex(0xFF0000), Color::hex(0x0000FF), Color::hex(0xFFA040),
                            Color::hex(0x800080)};

struct Layout {
    Vec2 display;
    double width;
    const char* font;
    double clockY, scoreY;
};
constexpr Layout kLayouts[] = {{{1920, 1080}, 1920, "largerscore", 224.775, 109.35},
                               {{1280, 800}, 1280, "playfont_low", 150.59925, 73.2645}};

struct Pitch {
    explicit Pitch(const Layout& l) : cup({"Brazil"}, l.display), recorder(l.display) {
        cup.enter();
        cup.game->gotoScreen("wmplayground");
        cup.frames(1);
    }
    // The overlay alone, for a clock and score set by the test.
    const ScreenRecorder& draw(double frame, double fullTime, bool paused, double left,
                               double right) {
        Planner& p = cup.planner();
        p.playtoframe = frame;
        p.playtoframeend = fullTime;
        p.tm = paused;
        p.enemyscore = left;
        p.playerscore = right;
        recorder.beginFrame(kBlack);
        drawMatchOverlay(*cup.game, recorder, p);
        return recorder;
    }
    ScreenCup cup;
    ScreenRecorder recorder;
};

TEST(MatchOverlayTest, ClockAndScoreSitWhereEachLayoutPutsThem) {
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(l.width);
        Pitch pitch(l);
        ASSERT_EQ(pitch.cup.game->screenSize().x, l.width);
        const auto& r = pitch.draw(0, 1250, false, 0, 0);
        ASSERT_EQ(r.texts.size(), 2u);
        const auto& clock = r.texts[0];
        EXPECT_EQ(clock.text, "90");
        EXPECT_EQ(clock.font, l.font);
        EXPECT_DOUBLE_EQ(clock.x, l.width / 2);
        EXPECT_NEAR(clock.y, l.clockY, 1e-9);
        EXPECT_EQ(clock.style.halign, HAlign::Center);
        EXPECT_EQ(clock.style.valign, VAlign::Middle);
        EXPECT_EQ(clock.style.colors, kGradient);
        EXPECT_DOUBLE_EQ(clock.style.alpha, 1);
        const auto& score = r.texts[1];
        EXPECT_EQ(score.text, "0:0");
        EXPECT_EQ(score.font, l.font);
        EXPECT_NEAR(score.y, l.scoreY, 1e-9);
        EXPECT_EQ(score.style.halign, HAlign::Left);
        EXPECT_EQ(score.style.valign, VAlign::Middle);
        EXPECT_EQ(score.style.colors, kGradient);
    }
}

TEST(MatchOverlayTest, ColonStaysOnTheCentreLine) {
    Pitch pitch(kLayouts[0]);
    struct Case {
        double left, right;
        const char* text;
        double x;  // the recorder measures 10 units a character
    };
    const Case cases[] = {{0, 0, "0:0", 960 - 10 - 5},
                          {12, 3, "12:3", 960 - 20 - 5},
                          {3, 12, "3:12", 960 - 10 - 5},
                          {100, 0, "100:0", 960 - 30 - 5}};
    for (const Case& c : cases) {
        const auto& r = pitch.draw(10, 1250, false, c.left, c.right);
        EXPECT_EQ(r.texts.back().text, c.text);
        EXPECT_DOUBLE_EQ(r.texts.back().x, c.x) << c.text;
    }
}

TEST(MatchOverlayTest, MinutesLeftPauseAndPlayPastFullTime) {
    Pitch pitch(kLayouts[0]);
    struct Case {
        double frame, fullTime;
        bool paused;
        const char* clock;  // nullptr: only the score
        double scale;
    };
    const Case cases[] = {
        {0, 1250, false, "90", 1},
        {1, 1250, false, "90", 1},
        {125, 1250, false, "81", 1},
        {625, 1250, false, "45", 1},
        {1249, 1250, false, "1", 1},
        {1250, 1250, false, nullptr, 1},
        {1400, 1250, false, nullptr, 1},
        {50, 1500, false, "87", 1},
        {300, 1250, true, "Timer paused", 0.7},
        {1300, 1250, true, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        const auto& r = pitch.draw(c.frame, c.fullTime, c.paused, 1, 2);
        ASSERT_EQ(r.texts.size(), c.clock ? 2u : 1u);
        EXPECT_EQ(r.texts.back().text, "1:2");
        if (!c.clock) continue;
        EXPECT_EQ(r.texts[0].text, c.clock);
        EXPECT_DOUBLE_EQ(r.texts[0].style.xscale, c.scale);
        EXPECT_DOUBLE_EQ(r.texts[0].style.yscale, c.scale);
        EXPECT_DOUBLE_EQ(r.texts[0].x, 960);
    }
}

TEST(MatchOverlayTest, ControllerDrawsItOnThePitchAndNotTheTableThere) {
    Pitch pitch(kLayouts[0]);
    pitch.cup.frames(1);
    const auto& r = pitch.cup.recorder;
    bool score = false;
    for (const auto& t : r.texts)
        score |= t.font == "largerscore" && t.text.find(':') != std::string::npos;
    EXPECT_TRUE(score);
    EXPECT_FALSE(r.text("Pts"));
}

}  // namespace
}  // namespace aircup
