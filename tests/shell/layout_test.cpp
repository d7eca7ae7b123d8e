#include <gtest/gtest.h>

#include "game/setup.hpp"
#include "shell/globals.hpp"
#include "shell/menu.hpp"
#include "support/test_game.hpp"

namespace aircup {
namespace {

using testing::TestGame;

struct LayoutCase {
    Vec2 display;
    double playwidth;
    Vec2 pitch;
    double tournamentHeight;
    double pickerHeight;
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, DisplayChoosesTheLayoutAndScreenSizes) {
    const LayoutCase c = GetParam();
    TestGame t({.display = c.display});
    setupGame(*t.game);
    t.game->start();
    const Globals& g = globals(*t.game);
    EXPECT_EQ(g.playwidth, c.playwidth);
    EXPECT_EQ(g.res, c.playwidth == 1280 ? 1 : 2);
    EXPECT_EQ(t.game->screenSize("wmplayground").x, c.pitch.x);
    EXPECT_EQ(t.game->screenSize("wmplayground").y, c.pitch.y);
    EXPECT_EQ(t.game->screenSize("wcmain").y, c.tournamentHeight);
    EXPECT_EQ(g.mheight, c.tournamentHeight);
    EXPECT_EQ(t.game->screenSize("wcpick").y, c.pickerHeight);
    EXPECT_EQ(t.game->screenSize("wcmain").x, 1920);
}

INSTANTIATE_TEST_SUITE_P(Displays, LayoutTest,
                         ::testing::Values(LayoutCase{{1920, 1080}, 1920, {1920, 1080}, 1080, 1080},
                                           LayoutCase{{1280, 800}, 1280, {1280, 800}, 1200, 1200},
                                           LayoutCase{{1280, 720}, 1280, {1280, 720}, 1080, 1080},
                                           LayoutCase{{1281, 720}, 1920, {1920, 1079}, 1079, 1079},
                                           LayoutCase{{2048, 1536}, 1920, {1920, 1440}, 1400, 1400},
                                           LayoutCase{{2400, 1080}, 1920, {1920, 864}, 1000, 1060}),
                         [](const auto& info) {
                             return std::to_string(int(info.param.display.x)) + "x" +
                                    std::to_string(int(info.param.display.y));
                         });

TEST(StartupTest, FirstRunHasTheDefaultSettingsAndLeavesTheStoreAlone) {
    TestGame t({.display = {1920, 1080}});
    setupGame(*t.game);
    t.game->start();
    const Globals& g = globals(*t.game);
    EXPECT_EQ(g.playsec, 25);
    EXPECT_EQ(g.dif, 2.5);
    EXPECT_EQ(g.rando, 0);
    EXPECT_EQ(g.mult, 0);
    EXPECT_EQ(g.mute, 0);
    EXPECT_EQ(g.res, 2);
    EXPECT_EQ(t.game->screen(), "wcmainmenu");
    EXPECT_FALSE(std::filesystem::exists(t.dir / "gameinfo.ini"));
}

TEST(StartupTest, StoredValuesAreHonoured) {
    TestGame t({.display = {1280, 720}});
    {
        StoreAccess s(*t.store);
        s->write("WC", "playsec", 0);
        s->write("WC", "mult", 1);
        s->write("WC", "res", 2);  // honoured even on a narrow display
        s->write("statistic", "tournamentssplayed", 4);
        s->write("statistic", "tournamentsplayed", 9);
        s->write("achievements", "Won the foot", 1);
    }
    setupGame(*t.game);
    t.game->start();
    const Globals& g = globals(*t.game);
    EXPECT_EQ(g.playsec, 25);
    EXPECT_EQ(g.mult, 1);
    EXPECT_EQ(g.playwidth, 1920);
    EXPECT_EQ(g.tournamentsplayed, 4);
    EXPECT_EQ(g.wontheworldcup, 1);
}

TEST(StartupTest, PortraitDisplayRestartsAtEveryEntryAndSquarePasses) {
    TestGame portrait({.display = {1080, 1920}});
    setupGame(*portrait.game);
    portrait.game->start();
    const auto first = portrait.game->find<Playbutton>()->id();
    portrait.frames(3);
    EXPECT_NE(portrait.game->find<Playbutton>()->id(), first);  // the menu never stays
    EXPECT_LE(portrait.game->entities().size(), 8u);            // and nothing piles up

    TestGame square({.display = {1000, 1000}});
    setupGame(*square.game);
    square.game->start();
    const auto id = square.game->find<Playbutton>()->id();
    square.frames(3);
    EXPECT_EQ(square.game->find<Playbutton>()->id(), id);
}

TEST(MenuTest, TitleBadgeSwingsWithItsPeriods) {
    TestGame t;
    setupGame(*t.game);
    t.game->start();
    auto* badge = t.game->find<Obj2014>();
    ASSERT_NE(badge, nullptr);
    double lowest = 1, highest = 0, minAngle = 0, maxAngle = 0;
    std::vector<double> scales;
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
    for (std::size_t i = 60; i < scales.size(); ++i)
        EXPECT_NEAR(scales[i], scales[i - 60], 1e-9);
    // The angle repeats every 68 frames.
    const double a0 = badge->angle;
    t.frames(68);
    EXPECT_NEAR(badge->angle, a0, 1e-9);
}

}  // namespace
}  // namespace aircup
