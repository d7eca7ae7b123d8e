/*
 * Drives the tournament by touch through its late stages: knockout matches, the bronze match and
 * the finished cup. Each test opens the tournament with enter() and then plays fixtures through
 * Flow, checking the screen, the cup's tables and the stored statistics after them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tournament/flow_fixture.hpp"

namespace aircup {
namespace {

using testing::Flow;

// Three group wins, the round of 16 and the quarter-final: the next match is a semi-final.
void reachSemiFinal(Flow& f) {
    // play() ends back on wcmain, where the next call's tap opens the following fixture, so
    // enter() must have run first.
    for (int i = 0; i < 5; ++i)
        f.play(1, 0);
}

TEST(KnockoutFlowTest, ALevelKnockoutMatchGoesOnUntilTheNextGoal) {
    Flow f({"Brazil"});
    Planner& p = f.enter();
    for (int i = 0; i < 3; ++i)
        f.play(1, 0);
    ASSERT_FALSE(p.cup.canrenderroundofsixteen);
    f.tap();
    ASSERT_EQ(f.game->screen(), "wmplayground");
    p.playerscore = p.enemyscore = 1;
    // Flow sets a match clock of 50 frames, so 500 frames run far past full time while the score
    // is level.
    f.frames(500);
    EXPECT_EQ(f.game->screen(), "wmplayground");
    EXPECT_EQ(p.cup.roundofsixteenscores.size(), 0u);
    p.playerscore = 2;
    f.frames(1);
    EXPECT_EQ(f.game->screen(), "wcmain");
    // Three group matches and this one make four.
    EXPECT_EQ(p.cup.played["Brazil"], 4);
    EXPECT_NE(std::find(p.cup.qfinals.begin(), p.cup.qfinals.end(), TeamName("Brazil")),
              p.cup.qfinals.end());
}

// The forfeit button mirrors the quit button at (1720, 90): its tap area is the open rectangle
// from (20, 20) to (300, 200).
TEST(ForfeitTest, OnlyTheOpenRectangleGivesUpTheBronzeMatchAndNothingIsCounted) {
    struct Case {
        Vec2 at;
        bool forfeits;
    };
    // The first two points lie one unit inside opposite corners; the other four each sit on one
    // edge, which does not count as inside.
    const Case cases[] = {
        {{21, 21}, true},    {{299, 199}, true}, {{20, 100}, false},
        {{300, 100}, false}, {{100, 20}, false}, {{100, 200}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + " " + std::to_string(c.at.y));
        Flow f({"Brazil"}, 3);
        Planner& p = f.enter();
        reachSemiFinal(f);
        // Losing the semi-final is what sends Brazil to the bronze match.
        f.play(0, 2);
        ASSERT_TRUE(p.cup.bronzePending());
        ASSERT_TRUE(p.cup.finalDecided());
        ASSERT_TRUE(p.forfeitLive(*f.game));
        const double played = f.stored("statistic", "gamesplayed");
        const auto banners = f.banners();
        f.tap(c.at);
        // A tap outside the rectangle starts the bronze match instead.
        if (!c.forfeits) {
            EXPECT_EQ(f.game->screen(), "wmplayground");
            EXPECT_EQ(f.g().bronzematch, 1);
            continue;
        }
        EXPECT_EQ(f.game->screen(), "wcmain");
        EXPECT_TRUE(p.cup.finished());
        const TeamName brazil("Brazil");
        // Brazil may be on either side of the bronze match, so its score is picked by name: 0 for
        // Brazil, 3 for the opponent.
        EXPECT_EQ(p.cup.bronze1t == brazil ? p.cup.bronze1score : p.cup.bronze2score, 0);
        EXPECT_EQ(p.cup.bronze1t == brazil ? p.cup.bronze2score : p.cup.bronze1score, 3);
        EXPECT_NE(p.cup.bronzewinner, brazil);
        EXPECT_EQ(p.timers[0], 1);
        EXPECT_EQ(f.stored("statistic", "gamesplayed"), played);
        EXPECT_EQ(f.banners(), banners);
    }
}

TEST(BronzeFlowTest, APlayedBronzeMatchIsRecordedFromThePitchAndWinsAMedal) {
    Flow f({"Brazil"}, 3);
    Planner& p = f.enter();
    reachSemiFinal(f);
    f.play(0, 2);
    ASSERT_TRUE(p.cup.bronzePending());
    const double played = f.stored("statistic", "gamesplayed");
    f.play(3, 1);
    EXPECT_TRUE(p.cup.finished());
    EXPECT_EQ(p.cup.bronzewinner, TeamName("Brazil"));
    // The sum, 3 + 1, holds whichever side Brazil is on.
    EXPECT_EQ(p.cup.bronze1score + p.cup.bronze2score, 4);
    // Unlike a forfeit, a match played on the pitch adds one to the total.
    EXPECT_EQ(f.stored("statistic", "gamesplayed"), played + 1);
    EXPECT_EQ(f.stored("achievements", "Won a medal"), 1);
}

TEST(FinishedCupTest, TheFirstTapHidesThePodiumTheSecondRestarts) {
    Flow f({"Brazil"});
    Planner& p = f.enter();
    f.play(0, 5);
    f.play(0, 5);
    f.play(0, 5);  // out in the groups: the rest of the cup is decided at once
    ASSERT_TRUE(p.cup.finished());
    EXPECT_TRUE(p.show);
    f.tap();
    EXPECT_FALSE(p.show);
    EXPECT_EQ(f.game->screen(), "wcmain");
    // The restart removes the planner, so p must not be used after this tap.
    f.tap();
    EXPECT_EQ(f.game->screen(), "wcmainmenu");
    EXPECT_EQ(f.game->find<Planner>(), nullptr);
}

TEST(SeveralPlayersFlowTest, TwoHumansMeetAndNothingIsCounted) {
    Flow f({"Brazil", "Croatia"});
    Planner& p = f.enter();
    f.play(2, 1);  // Croatia, the second nation, holds the right-hand paddle
    EXPECT_EQ(p.cup.won["Croatia"], 1);
    // The first score given to play() belongs to the right-hand paddle, so the 2 goes to Croatia
    // and the 1 to Brazil.
    EXPECT_EQ(p.cup.scored["Croatia"], 2);
    EXPECT_EQ(p.cup.scored["Brazil"], 1);
    EXPECT_EQ(f.stored("statistic", "gamesplayed"), 0);
    EXPECT_TRUE(f.banners().empty());
}

}  // namespace
}  // namespace aircup
