/*
 * Checks the clock and score drawn over the pitch: their places, texts, rims and colours. Pitch
 * brings a game to the playing screen, then draws the overlay alone into a recorder of its own,
 * with the clock and goals a test asks for. figures() picks the gradient texts out of that
 * drawing, the clock before the score, so the score is the last one even when there is no clock.
 * The final test reads the game's own recorder instead, to show that the overlay is part of a
 * normal frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tournament/screen.hpp"
#include "tournament/screen_fixture.hpp"

namespace aircup {
namespace {

using testing::ScreenCup;
using testing::ScreenRecorder;

// Must equal the overlay's gradient corner for corner, because figures() and the rim test find the
// figures by it. With any other value they would find none.
constexpr Corners kGradient{Color::hex(0xFF0000), Color::hex(0x0000FF), Color::hex(0xFFA040),
                            Color::hex(0x800080)};

// The figures: the texts drawn in the gradient, each over its rim.
std::vector<ScreenRecorder::Text> figures(const ScreenRecorder& r) {
    // Copies, so a result outlives the next draw into the same recorder.
    std::vector<ScreenRecorder::Text> out;
    for (const auto& t : r.texts)
        if (t.style.colors == kGradient) out.push_back(t);
    return out;
}

struct Layout {
    Vec2 display;
    double width;
    const char* font;
    double clockY, scoreY;
};
// Both heights are 185 and 90 times a factor of the layout: 1.215 gives 224.775 and 109.35, and
// 0.81405 gives 150.59925 and 73.2645.
constexpr Layout kLayouts[] = {{{1920, 1080}, 1920, "largerscore", 224.775, 109.35},
                               {{1280, 800}, 1280, "playfont_low", 150.59925, 73.2645}};

// Holds two recorders: the cup's takes the game's whole frames, the other only what draw() puts
// there. The tournament screen is entered first because that creates the planner, which the
// overlay reads.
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
        // The human holds the right-hand paddle, so the enemy's goals stand left of the colon.
        p.enemyscore = left;
        p.playerscore = right;
        // Starts the recording afresh, so repeated draws do not pile up. The reference returned
        // earlier then shows the new drawing.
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
        const auto f = figures(pitch.draw(0, 1250, false, 0, 0));
        ASSERT_EQ(f.size(), 2u);
        const auto& clock = f[0];
        EXPECT_EQ(clock.text, "90");
        EXPECT_EQ(clock.font, l.font);
        EXPECT_DOUBLE_EQ(clock.x, l.width / 2);
        EXPECT_NEAR(clock.y, l.clockY, 1e-9);
        EXPECT_EQ(clock.style.halign, HAlign::Center);
        EXPECT_EQ(clock.style.valign, VAlign::Middle);
        EXPECT_EQ(clock.style.colors, kGradient);
        EXPECT_DOUBLE_EQ(clock.style.alpha, 1);
        const auto& score = f[1];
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
    // The score is aligned left and starts one width of its left number plus half a colon before
    // the centre. "12:3" starts at 960 - 20 - 5 = 935, which puts its colon from 955 to 965;
    // centring the whole text would start it at 940.
    const Case cases[] = {{0, 0, "0:0", 960 - 10 - 5},
                          {12, 3, "12:3", 960 - 20 - 5},
                          {3, 12, "3:12", 960 - 10 - 5},
                          {100, 0, "100:0", 960 - 30 - 5}};
    for (const Case& c : cases) {
        const auto f = figures(pitch.draw(10, 1250, false, c.left, c.right));
        ASSERT_FALSE(f.empty());
        EXPECT_EQ(f.back().text, c.text);
        EXPECT_DOUBLE_EQ(f.back().x, c.x) << c.text;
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
    // Minutes left are 90 less the share played, rounded up: frame 125 of 1250 leaves 81, and
    // frame 1249 leaves 0.072, shown as 1. From full time on there is no clock at all, not even
    // the paused text.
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
        const auto f = figures(pitch.draw(c.frame, c.fullTime, c.paused, 1, 2));
        ASSERT_EQ(f.size(), c.clock ? 2u : 1u);
        EXPECT_EQ(f.back().text, "1:2");
        if (!c.clock) continue;
        EXPECT_EQ(f[0].text, c.clock);
        EXPECT_DOUBLE_EQ(f[0].style.xscale, c.scale);
        EXPECT_DOUBLE_EQ(f[0].style.yscale, c.scale);
        EXPECT_DOUBLE_EQ(f[0].x, 960);
    }
}

// Just before each figure, copies of it in one dark colour ring its place at one distance, a
// little smaller for the smaller "Timer paused".
TEST(MatchOverlayTest, EveryFigureStandsOnADarkRim) {
    Pitch pitch(kLayouts[0]);
    for (const bool paused : {false, true}) {
        // The whole recording is needed here, since figures() would leave out the rim copies.
        const auto& r = pitch.draw(300, 1250, paused, 1, 2);
        int figures = 0;
        for (std::size_t i = 0; i < r.texts.size(); ++i) {
            const auto& f = r.texts[i];
            if (f.style.colors != kGradient) continue;
            SCOPED_TRACE(f.text);
            ++figures;
            // The index is unsigned, so i - 8 would wrap round for a figure with fewer than eight
            // texts before it.
            ASSERT_GE(i, 8u);
            Vec2 sum;
            double nearest = 1e9, furthest = 0;
            for (std::size_t k = i - 8; k < i; ++k) {
                const auto& rim = r.texts[k];
                EXPECT_EQ(rim.text, f.text);
                EXPECT_EQ(rim.style.colors, r.texts[i - 8].style.colors);
                const Color c = rim.style.colors[0];
                // The three channels together stay below 96, an average under 32 each.
                EXPECT_LT(c.r + c.g + c.b, 3 * 0x20);
                const double d = std::hypot(rim.x - f.x, rim.y - f.y);
                nearest = std::min(nearest, d);
                furthest = std::max(furthest, d);
                sum = {sum.x + rim.x - f.x, sum.y + rim.y - f.y};
            }
            // Offsets that cancel out, at one common distance, mean the eight copies surround the
            // figure evenly instead of leaning to one side like a shadow.
            EXPECT_NEAR(sum.x, 0, 1e-9);
            EXPECT_NEAR(sum.y, 0, 1e-9);
            EXPECT_NEAR(nearest, furthest, 1e-9);
            EXPECT_NEAR(furthest, f.text == "Timer paused" ? 0.7 * 4.25 : 4.25, 0.01);
        }
        // Without this count the test would pass if no text had the gradient.
        EXPECT_EQ(figures, 2);
    }
}

TEST(MatchOverlayTest, ControllerDrawsItOnThePitchAndNotTheTableThere) {
    Pitch pitch(kLayouts[0]);
    // A normal frame of the game, recorded by the cup's recorder and not through draw().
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
