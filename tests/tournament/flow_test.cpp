#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "tournament/flow_fixture.hpp"

namespace aircup {
namespace {

using testing::Flow;

TEST(TapGateTest, FifteenFramesTapSixteenHold) {
    struct Case {
        int held;
        const char* screen;
    };
    for (const Case c : {Case{1, "wmplayground"}, Case{15, "wmplayground"}, Case{16, "wcmain"},
                         Case{40, "wcmain"}}) {
        SCOPED_TRACE(c.held);
        Flow f({"Brazil"});
        Planner& p = f.enter();
        f.press({960, 400}, c.held);
        EXPECT_EQ(f.game->screen(), c.screen);
        if (f.game->screen() == "wcmain") {
            EXPECT_EQ(p.cangotoroom, 16 - c.held - 1);
        }
    }
}

TEST(TapGateTest, TheZoomHintSwallowsTapsUntilItsButtonIsReleasedOn) {
    Flow f({"Brazil"}, 1, /*hints=*/true);
    f.enter();
    ASSERT_EQ(f.g().haveshownzoomtut, 0);
    f.tap();
    EXPECT_EQ(f.game->screen(), "wcmain");
    // The button's tap area is the open 280 x 180 rectangle around (4W/5, 4H/5).
    for (Vec2 miss : {Vec2{1536 - 140, 864}, Vec2{1536 + 140, 864}, Vec2{1536, 864 - 90},
                      Vec2{1536, 864 + 90}}) {
        f.tap(miss);
        EXPECT_EQ(f.g().haveshownzoomtut, 0) << miss.x << " " << miss.y;
    }
    // A hold on the button dismisses the hint too; the tap window does not matter to it.
    f.press({1536 - 139, 864 + 89}, 30);
    EXPECT_EQ(f.g().haveshownzoomtut, 1);
    EXPECT_EQ(f.game->screen(), "wcmain");
    EXPECT_EQ(f.g().playtutorial, 0);
    f.tap();
    EXPECT_EQ(f.game->screen(), "wmplayground");
    EXPECT_EQ(f.g().playtutorial, 1);
}

TEST(HandOffTest, TheRightHandPaddleIsBWhenBIsHumanElseA) {
    struct Case {
        std::vector<std::string> humans;
        double width;
        const char* right;
        const char* left;
        double multiplayer;
    };
    // The first fixture is Brazil v Croatia.
    const Case cases[] = {
        {{"Brazil"}, 1920, "Brazil", "Croatia", 0},
        {{"Croatia"}, 1920, "Croatia", "Brazil", 0},
        {{"Brazil", "Croatia"}, 1920, "Croatia", "Brazil", 1},
        {{"Brazil"}, 1280, "Brazil", "Croatia", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right + std::string(" ") + std::to_string(c.width));
        Flow f(c.humans, 1, false, c.width == 1280 ? Vec2{1280, 720} : Vec2{1920, 1080});
        ASSERT_EQ(f.g().playwidth, c.width);
        Planner& p = f.enter();
        f.frames(5);
        ASSERT_NE(p.msize["Brazil"], 1);
        f.audio.played.clear();
        // The 1280 display shows the 1920-wide tournament screen at two thirds.
        f.tap(c.width == 1280 ? Vec2{640, 300} : Vec2{960, 400});
        ASSERT_EQ(f.game->screen(), "wmplayground");
        const bool small = c.width == 1280;
        EXPECT_EQ(f.g().playersprite,
                  small ? smallPaddleImage(c.right) : largePaddleImage(c.right));
        EXPECT_EQ(f.g().enemysprite, small ? smallPaddleImage(c.left) : largePaddleImage(c.left));
        EXPECT_EQ(f.g().multiplayer, c.multiplayer);
        EXPECT_EQ(f.g().bronzematch, 0);
        EXPECT_EQ(std::count(f.audio.played.begin(), f.audio.played.end(), "sound_click"),
                  small ? 0 : 1);
        EXPECT_EQ(p.msize["Brazil"], 1);
        EXPECT_TRUE(p.msizeu["Croatia"]);
        EXPECT_EQ(p.playtoframeend, 50);
        EXPECT_EQ(p.playerscore, 0);
    }
}

TEST(FullTimeTest, AGroupMatchIsRecordedWithTheHumanAsEitherNation) {
    // Croatia is the second nation of the first fixture, so its goals are playerscore.
    for (const char* human : {"Brazil", "Croatia"}) {
        SCOPED_TRACE(human);
        Flow f({human});
        Planner& p = f.enter();
        f.play(4, 1);
        const TeamName me(human);
        EXPECT_EQ(p.cup.won[me], 1);
        EXPECT_EQ(p.cup.scored[me], 4);
        EXPECT_EQ(p.cup.against[me], 1);
        EXPECT_EQ(p.cup.played[me], 1);
        EXPECT_EQ(f.game->dump()["planner"]["onegoal"], 0) << "no working goals are left";
        // The simulation caught up to the human's next fixture.
        EXPECT_TRUE(p.cup.nextFirst() == me || p.cup.nextSecond() == me);
        EXPECT_EQ(f.g().largestplayed, std::string(human) == "Brazil" ? 1 : 2);
        // The scan saw the matchday-1 fixtures still ahead in the queue.
        EXPECT_EQ(f.g().lowestplayed, 0);
    }
    // Brazil's next fixture comes straight after matchday 1, so Croatia has played once.
    Flow f({"Brazil"});
    Planner& p = f.enter();
    f.play(4, 1);
    EXPECT_EQ(p.cup.lost["Croatia"], 1);
    EXPECT_EQ(p.cup.scored["Croatia"], 1);
    EXPECT_EQ(p.cup.against["Croatia"], 4);
    EXPECT_EQ(p.cup.played["Croatia"], 1);
    EXPECT_EQ(p.cup.mathplanner.size(), 64u);
}

TEST(FullTimeTest, ALevelGroupMatchIsADrawAndTheClockEndsItOnTime) {
    Flow f({"Brazil"});
    Planner& p = f.enter();
    f.tap();
    ASSERT_EQ(f.game->screen(), "wmplayground");
    p.playerscore = p.enemyscore = 2;
    // Full time comes in the 50th frame on the pitch.
    f.frames(49);
    EXPECT_EQ(f.game->screen(), "wmplayground");
    EXPECT_EQ(p.playtoframe, 49);
    f.frames(1);
    EXPECT_EQ(f.game->screen(), "wcmain");
    EXPECT_EQ(p.cup.draw["Brazil"], 1);
    EXPECT_EQ(p.cup.draw["Croatia"], 1);
}

TEST(FullTimeTest, TheGroupsAreSortedOneFrameAfterTheReturn) {
    Flow f({"Cameroon"});
    Planner& p = f.enter();
    auto place = [&] {
        return std::find(p.cup.group[0].begin(), p.cup.group[0].end(), TeamName("Cameroon")) -
               p.cup.group[0].begin();
    };
    const auto before = p.cup.group[0];
    ASSERT_GE(place(), 2);
    f.play(12, 0);
    // The arrival frame still shows the old order; timer 0 sorts in the next.
    EXPECT_EQ(p.cup.group[0], before);
    EXPECT_EQ(p.timers[0], 1);
    f.frames(1);
    EXPECT_EQ(p.timers[0], -1);
    EXPECT_LE(place(), 1);
    for (int i = 0; i + 1 < pregroupsize; ++i)
        EXPECT_FALSE(p.cup.ranksAhead(p.cup.group[0][i + 1], p.cup.group[0][i]));
}

// The quit button stands at (1720, 90) on the tournament screen.
TEST(QuitButtonTest, ATapOnItRestartsOnceTheHintIsGoneAndNeverStartsAMatch) {
    for (bool hint : {true, false}) {
        SCOPED_TRACE(hint);
        Flow f({"Brazil"}, 1, hint, {1920, 1080}, /*art=*/true);
        f.enter();
        ASSERT_NE(f.game->findType("quit_obj"), nullptr);
        f.tap(kWcmainQuitAt);
        EXPECT_EQ(f.game->screen(), hint ? "wcmain" : "wcmainmenu");
    }
    // A press elsewhere, slid onto the button and lifted there, does nothing at all.
    Flow f({"Brazil"}, 1, false, {1920, 1080}, true);
    f.enter();
    f.touch(InputEvent::Type::TouchDown, {960, 600});
    f.frames(1);
    f.touch(InputEvent::Type::TouchMove, kWcmainQuitAt);
    f.frames(1);
    f.touch(InputEvent::Type::TouchUp);
    f.frames(1);
    EXPECT_EQ(f.game->screen(), "wcmain");
    // The Back key restarts at once.
    InputEvent back;
    back.type = InputEvent::Type::KeyDown;
    back.key = Key::Back;
    f.game->input().queue(back);
    f.frames(1);
    EXPECT_EQ(f.game->screen(), "wcmainmenu");
}

}  // namespace
}  // namespace aircup
