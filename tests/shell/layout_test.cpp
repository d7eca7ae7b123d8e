/*
 * These tests start the whole game on a TestGame with a chosen display and look at what start-up
 * has made of it. The display and the stored settings together decide the layout, and the globals
 * and screen sizes show the result. A test that needs stored values puts them in place before
 * start(), because that is when the menu's entry reads them. The later tests cover a store that is
 * locked at start, a portrait display and the motion of the title badge.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "shell/globals.hpp"
#include "shell/menu.hpp"
#include "support/test_game.hpp"

namespace aircup {
namespace {

using testing::TestGame;

// One display and the sizes expected from it. The cases below fill the fields by position, so
// their order matters.
struct LayoutCase {
    Vec2 display;
    double playwidth;
    Vec2 pitch;
    // Checked twice, against the height of the wcmain screen and against the global mheight, which
    // have to agree.
    double tournamentHeight;
    // Differs from the tournament height only in the widest case, 2400 x 1080, with 1060 against
    // 1000.
    double pickerHeight;
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, DisplayChoosesTheLayoutAndScreenSizes) {
    const LayoutCase c = GetParam();
    TestGame t({.display = c.display, .wholeGame = true});
    t.game->start();
    const Globals& g = globals(*t.game);
    EXPECT_EQ(g.playwidth, c.playwidth);
    // The expected res follows from the width: 1 goes with the 1280 layout and 2 with the 1920
    // one.
    EXPECT_EQ(g.res, c.playwidth == 1280 ? 1 : 2);
    EXPECT_EQ(t.game->screenSize("wmplayground").x, c.pitch.x);
    EXPECT_EQ(t.game->screenSize("wmplayground").y, c.pitch.y);
    EXPECT_EQ(t.game->screenSize("wcmain").y, c.tournamentHeight);
    EXPECT_EQ(g.mheight, c.tournamentHeight);
    EXPECT_EQ(t.game->screenSize("wcpick").y, c.pickerHeight);
    EXPECT_EQ(t.game->screenSize("wcmain").x, 1920);
}

// The pitch takes the display's shape at the play width, rounded down: 1281 x 720 gives 1920 * 720
// / 1281 = 1079.2, so 1079. That display is also one pixel too wide for the 1280 layout. The other
// screens stay 1920 wide, so 1280 x 800 gives 1200. The last two cases meet the limits: 1440 is
// held to 1400, and 864 is raised to 1000 and 1060.
INSTANTIATE_TEST_SUITE_P(Displays, LayoutTest,
                         ::testing::Values(LayoutCase{{1920, 1080}, 1920, {1920, 1080}, 1080, 1080},
                                           LayoutCase{{1280, 800}, 1280, {1280, 800}, 1200, 1200},
                                           LayoutCase{{1280, 720}, 1280, {1280, 720}, 1080, 1080},
                                           LayoutCase{{1281, 720}, 1920, {1920, 1079}, 1079, 1079},
                                           LayoutCase{{2048, 1536}, 1920, {1920, 1440}, 1400, 1400},
                                           LayoutCase{{2400, 1080}, 1920, {1920, 864}, 1000, 1060}),
                         [](const auto& info) {
                             // Test names may not contain a dot, so the sizes are cut to int
                             // first: to_string on the double would give 1281.000000.
                             return std::to_string(int(info.param.display.x)) + "x" +
                                    std::to_string(int(info.param.display.y));
                         });

// The main menu's entry reads the settings and statistics from the store, with the defaults for
// what it does not hold; a first run writes nothing.
TEST(StartupTest, TheStoreIsReadAtStartWithDefaultsForWhatItLacks) {
    struct Stored {
        const char* section;
        const char* key;
        double value;
    };
    struct Case {
        const char* what;
        Vec2 display;
        std::vector<Stored> stored;
        // Pointers to members let one loop check a different set of globals for each case.
        std::vector<std::pair<double Globals::*, double>> expected;
    };
    // The second case also fixes which key counts: tournamentssplayed, with the double s, fills
    // the field tournamentsplayed, so 4 is expected and not 9.
    const Case cases[] = {
        {"a first run",
         {1920, 1080},
         {},
         {{&Globals::playsec, 25},
          {&Globals::dif, 2.5},
          {&Globals::rando, 0},
          {&Globals::mult, 0},
          {&Globals::mute, 0},
          {&Globals::res, 2}}},
        {"stored values",
         {1280, 720},
         {{"WC", "playsec", 0},  // no match length: the default
          {"WC", "mult", 1},
          {"WC", "res", 2},  // honoured even on a narrow display
          {"statistic", "tournamentssplayed", 4},
          {"statistic", "tournamentsplayed", 9},
          {"achievements", "Won the foot", 1}},
         {{&Globals::playsec, 25},
          {&Globals::mult, 1},
          {&Globals::playwidth, 1920},
          {&Globals::tournamentsplayed, 4},
          {&Globals::wontheworldcup, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame t({.display = c.display, .wholeGame = true});
        // The first run must leave no file behind, so the test does not open the store for it
        // either.
        if (!c.stored.empty()) {
            // The block ends this access before start() has the game read the store.
            StoreAccess s(*t.store);
            for (const Stored& v : c.stored)
                s->write(v.section, v.key, v.value);
        }
        t.game->start();
        const Globals& g = globals(*t.game);
        for (const auto& [field, value] : c.expected)
            EXPECT_EQ(g.*field, value);
        EXPECT_EQ(t.game->screen(), "wcmainmenu");
        EXPECT_EQ(std::filesystem::exists(t.dir / "gameinfo.ini"), !c.stored.empty());
    }
}

// A start while another game holds the data folder's lock for longer than the first access
// waits goes on with the defaults; the access that first reads the file brings the settings and
// statistics in, all but the player mode and the layout, which the picker and the display own
// until the next menu entry.
TEST(StartupTest, ADefaultStartCatchesUpWithTheFileWhenTheStoreFirstReadsIt) {
    TestGame t({.wholeGame = true});
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game starts.
    std::ofstream(t.dir / "gameinfo.ini")
        << "[WC]\nplaysec = 5\ndif = 4\nrando = 1\nmult = 1\nres = 1\nmute = 1\n"
           "[statistic]\ngamesplayed = 41\ngoalsscored = 300\n[achievements]\nhiddens = 7\n";
    FolderLock other(t.dir / "aircup.lock");
    // With no waiting time the lock must be free right now; if it were not taken, the game would
    // read the file at once and the test would prove nothing.
    ASSERT_TRUE(other.acquire(std::chrono::milliseconds(0)));
    t.game->start();
    Globals& g = globals(*t.game);
    // The file says 4, so 2.5 shows that the game started without it.
    EXPECT_EQ(g.dif, 2.5);
    EXPECT_EQ(g.gamesplayed, 0);
    other.release();
    t.game->gotoScreen("wcpick");  // the picker reads the last nation picked
    t.frames(1);
    ASSERT_EQ(t.game->screen(), "wcpick");
    EXPECT_EQ(g.playsec, 5);
    EXPECT_EQ(g.dif, 4);
    EXPECT_EQ(g.rando, 1);
    EXPECT_EQ(g.mute, 1);
    EXPECT_EQ(g.gamesplayed, 41);
    EXPECT_EQ(g.goalsscored, 300);
    EXPECT_EQ(g.hiddenachievements, 7);
    // The file holds 1 for both mult and res, yet the values from the start remain.
    EXPECT_EQ(g.mult, 0);
    EXPECT_EQ(g.res, 2);
    EXPECT_EQ(g.playwidth, 1920);
}

TEST(StartupTest, PortraitDisplayRestartsAtEveryEntryAndSquarePasses) {
    TestGame portrait({.display = {1080, 1920}, .wholeGame = true});
    portrait.game->start();
    // The id is kept and not the pointer, since a restart replaces the button.
    const auto first = portrait.game->find<Playbutton>()->id();
    portrait.frames(3);
    EXPECT_NE(portrait.game->find<Playbutton>()->id(), first);  // the menu never stays
    EXPECT_LE(portrait.game->entities().size(), 8u);            // and nothing piles up

    TestGame square({.display = {1000, 1000}, .wholeGame = true});
    square.game->start();
    // Equal sides do not count as portrait, so the same button must still be there after three
    // frames.
    const auto id = square.game->find<Playbutton>()->id();
    square.frames(3);
    EXPECT_EQ(square.game->find<Playbutton>()->id(), id);
}

TEST(MenuTest, TitleBadgeSwingsWithItsPeriods) {
    TestGame t({.wholeGame = true});
    t.game->start();
    auto* badge = t.game->find<Obj2014>();
    ASSERT_NE(badge, nullptr);
    // The angles start from 0 because the badge swings to both sides of it.
    double lowest = 1, highest = 0, minAngle = 0, maxAngle = 0;
    std::vector<double> scales;
    // 240 frames hold four full periods of the scale, at 60 each, and three and a half of the
    // angle, at 68 each, so both extremes of both are met.
    for (int i = 0; i < 240; ++i) {
        t.game->frame();
        scales.push_back(badge->xscale);
        lowest = std::min(lowest, badge->xscale);
        highest = std::max(highest, badge->xscale);
        minAngle = std::min(minAngle, badge->angle);
        maxAngle = std::max(maxAngle, badge->angle);
    }
    EXPECT_NEAR(lowest, 0.6, 1e-9);
    EXPECT_NEAR(highest, 1, 1e-9);
    EXPECT_NEAR(maxAngle, 20.4, 1e-9);
    EXPECT_NEAR(minAngle, -20.4, 1e-9);
    // Each value is compared with the one 60 frames before it, which starts at index 60 and gives
    // 180 comparisons.
    for (std::size_t i = 60; i < scales.size(); ++i)
        EXPECT_NEAR(scales[i], scales[i - 60], 1e-9);
    // The angle repeats every 68 frames.
    const double a0 = badge->angle;
    t.frames(68);
    EXPECT_NEAR(badge->angle, a0, 1e-9);
}

}  // namespace
}  // namespace aircup
