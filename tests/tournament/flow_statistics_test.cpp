/*
 * Checks what a finished match does to the stored statistics, to their copies in the globals and
 * to the queue of achievement banners, and how time on the pitch is measured. The tests build a
 * Flow, enter the tournament, play matches with a chosen score and compare the results. Totals are
 * seeded before the match under test, because a milestone is judged on the total that includes
 * that match. The planner sums play time in microseconds while the store keeps hundredths of a
 * second, so 240000 in one is 24 in the other.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "achievements/catalogue.hpp"
#include "tournament/flow_fixture.hpp"

namespace aircup {
namespace {

using testing::Flow;

// One number in the store, addressed by section and key. It serves both as a seed written before a
// match and as a total expected after it.
struct Stored {
    const char* section;
    const char* key;
    double value;
};

// One group match of one second (100 hundredths of play time) after the store holds `before`:
// exactly the banners listed appear.
TEST(MatchStatisticsTest, ThresholdsOfOneMatch) {
    struct Case {
        const char* name;
        std::vector<Stored> before;
        double mine, theirs;
        // Compared as an ordered list, so the order of the checks matters and an empty list
        // demands that nothing is queued.
        std::vector<std::string> banners;
    };
    // The match adds its own goals, win and time before the limits are tested: 48 stored goals
    // become 49 and stay silent, 49 become 50. Play time has to exceed the hour, so 359900 + 100 =
    // 360000 is not enough, while 359901 ends at 360001. Entries under "achievements" mark a
    // banner as already shown and keep it out of the row. A defeat with 25 wins stored still
    // announces them, so that check looks at the total and not at the result.
    const Case cases[] = {
        {"won by 4", {}, 5, 1, {"First win"}},
        {"won by 5", {}, 5, 0, {"Won by 5", "First win"}},
        {"won by 10", {}, 11, 1, {"Won by 5", "Won by 10", "First win"}},
        {"draw", {}, 2, 2, {}},
        {"49 goals", {{"statistic", "goalsscored", 48}}, 1, 1, {}},
        {"50 goals", {{"statistic", "goalsscored", 49}}, 1, 1, {"50 goals scored"}},
        {"100 goals",
         {{"statistic", "goalsscored", 99}, {"achievements", "50 goals sco", 1}},
         1,
         1,
         {"100 goals scored"}},
        {"100 goals seen before",
         {{"statistic", "goalsscored", 99},
          {"achievements", "50 goals sco", 1},
          {"achievements", "haveshown100", 1}},
         1,
         1,
         {}},
        {"exactly one hour", {{"statistic", "playtime", 359900}}, 0, 0, {"30 min played"}},
        {"past one hour",
         {{"statistic", "playtime", 359901}},
         0,
         0,
         {"30 min played", "Played for 1 hour"}},
        {"past two hours",
         {{"statistic", "playtime", 719901}, {"achievements", "haveshowplayed", 1}},
         0,
         0,
         {"2 hours played", "30 min played"}},
        {"25 wins", {{"statistic", "gameswon", 24}}, 1, 0, {"First win", "25 matches won"}},
        {"25 wins after a loss", {{"statistic", "gameswon", 25}}, 0, 1, {"25 matches won"}},
        {"100 wins with the short key",
         {{"statistic", "gameswon", 99},
          {"achievements", "25 matches w", 1},
          {"achievements", "haveshownmat", 1},
          {"achievements", "100 matches", 1}},
         1,
         0,
         {"First win"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Flow for each row keeps the banners and stored values of one row out of the next.
        Flow f({"Brazil"});
        for (const Stored& s : c.before)
            f.storeValue(s.section, s.key, s.value);
        f.restartGame();  // the main menu reads the totals into the globals
        f.enter();
        f.play(c.mine, c.theirs);
        EXPECT_EQ(f.banners(), c.banners);
    }
}

// The 10 seeded goals plus 3, 0 and 2 make 15, and 1 + 2 + 2 goals are let in. The draw counts as
// played but neither won nor lost, and three matches of 100 hundredths make 300.
TEST(MatchStatisticsTest, TotalsFollowEveryCountedMatch) {
    Flow f({"Brazil"});
    f.storeValue("statistic", "goalsscored", 10);
    f.enter();
    f.play(3, 1);
    f.play(0, 2);
    f.play(2, 2);
    EXPECT_EQ(f.stored("statistic", "gamesplayed"), 3);
    EXPECT_EQ(f.stored("statistic", "goalsscored"), 15);
    EXPECT_EQ(f.stored("statistic", "goalsletin"), 5);
    EXPECT_EQ(f.stored("statistic", "gameswon"), 1);
    EXPECT_EQ(f.stored("statistic", "gameslost"), 1);
    EXPECT_EQ(f.stored("statistic", "playtime"), 300);
    EXPECT_EQ(f.g().goalsscored, 15);
    EXPECT_EQ(f.g().gameswon, 1);
    EXPECT_EQ(f.g().playtime, 300);
    // The 0-2 defeat clears this flag, and the draw after it does not set it again.
    EXPECT_EQ(f.g().haventlost, 0);
}

// Starting from 48, the three wins bring the total to 49, 50 and 51, so the limit is reached in
// the second match and already passed in the third.
TEST(MatchStatisticsTest, FiftyMatchesWonIsAnnouncedOnce) {
    Flow f({"Brazil"});
    f.storeValue("statistic", "gameswon", 48);
    f.storeValue("achievements", "First win", 1);
    f.storeValue("achievements", "25 matches w", 1);
    f.enter();
    std::vector<int> announced;
    for (int i = 0; i < 3; ++i) {
        f.play(1, 0);
        const auto all = f.banners();
        // The queue still holds the banners of earlier matches, so this count is cumulative. A 1
        // after the third match means that the banner was not queued a second time.
        announced.push_back(static_cast<int>(std::count(all.begin(), all.end(), "50 matches won")));
    }
    EXPECT_EQ(announced, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(f.stored("achievements", "haveshownmat"), 1);
    EXPECT_EQ(f.g().haveshowmat, 1);
}

// The final, after six won matches: a won one in which every threshold is crossed at once
// queues its banners in the order of the checks, the final's own unlocks first; a lost one
// gives the silver medal only.
TEST(MatchStatisticsTest, TheFinalsBannersAndTotals) {
    struct Case {
        const char* what;
        double mine, theirs;
        bool thresholdsNear;  // every statistic a match short of its next milestone
        std::vector<std::string> banners;
        std::vector<Stored> totals;
    };
    const Case cases[] = {
        {"won",
         10,
         0,
         true,
         {"Won a medal", "Won the football cup", "Won in insane difficulty",
          "Never let anything in", "Won by 5", "Won by 10", "5 tournaments won",
          "Won on hard difficulty", "7 out of 7", "Took some time but I won",
          "I can win without default settings", "First win", "Won a long match", "50 goals scored",
          "30 min played", "25 matches won", "100 goals scored", "50 matches won",
          "Played for 1 hour"},
         {{"statistic", "tournamentswon", 5},
          {"statistic", "gameswon", 50},
          {"statistic", "goalsscored", 105},
          {"statistic", "playtime", 362000},
          {"achievements", "hiddens", 12},
          {"achievements", "Won the foot", 1}}},
        {"lost",
         0,
         1,
         false,
         {"Won a medal"},
         {{"statistic", "tournamentswon", 0}, {"statistic", "gameslost", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Flow f({"Brazil"}, 5);
        Planner& p = f.enter();
        for (int i = 0; i < 6; ++i)
            f.play(1, 0);
        // Three group matches and three knockout rounds bring Brazil to the final, which must
        // still be open for the next match to decide it.
        ASSERT_EQ(p.cup.played["Brazil"], 6);
        ASSERT_FALSE(p.cup.finalDecided());
        if (c.thresholdsNear) {
            // The six wins have already unlocked achievements, and an unlocked one is not queued
            // again. Writing 0 to each key lets the final earn them all afresh.
            for (const Achievement& a : kAchievements)
                f.storeValue(kSectionAchievements, std::string(a.key).c_str(), 0);
            f.storeValue(kSectionAchievements, "hiddens", 0);
            // The final adds one tournament, one win and 10 goals, which gives 5, 50 and 105. The
            // "haveshow" keys go back to 0 because they hold back the milestone banners separately
            // from the achievement keys.
            for (const Stored& s :
                 {Stored{"statistic", "tournamentswon", 4}, Stored{"statistic", "gameswon", 49},
                  Stored{"statistic", "goalsscored", 95}, Stored{"statistic", "playtime", 350000},
                  Stored{"achievements", "haveshown100", 0},
                  Stored{"achievements", "haveshownmat", 0},
                  Stored{"achievements", "haveshowplayed", 0}})
                f.storeValue(s.section, s.key, s.value);
            // 120 seconds are 12000 hundredths, which takes the stored 350000 to 362000 and so
            // past the 360000 of the one hour banner.
            f.g().playsec = 120;
            f.g().dif = 4.5;
            f.g().rando = 1;
        }
        // Banners from the six earlier matches stay in the queue, so its length is kept and only
        // what the final appends is compared.
        const std::size_t before = f.banners().size();
        f.play(c.mine, c.theirs);
        ASSERT_TRUE(p.cup.finalDecided());
        const bool won = c.mine > c.theirs;
        EXPECT_EQ(won ? f.g().winnerteam : f.g().secteam, "Brazil");
        EXPECT_EQ(p.justwonyolo, won);
        const auto all = f.banners();
        EXPECT_EQ(
            std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
            c.banners);
        for (const Stored& s : c.totals)
            EXPECT_EQ(f.stored(s.section, s.key), s.value) << s.key;
        // The globals hold the stored totals.
        EXPECT_EQ(f.g().tournamentswon, f.stored("statistic", "tournamentswon"));
        EXPECT_EQ(f.g().playtime, f.stored("statistic", "playtime"));
    }
}

// The clock value is the length of a single frame, not a running time. The frames here add 20000,
// then 300000000 cut to 100000, then 100000 in full, and a negative length adds 0.
TEST(PlayTimeTest, AFrameCountsAtMostATenthOfASecond) {
    Flow f({"Brazil"});
    Planner& p = f.enter();
    f.tap();
    ASSERT_EQ(f.game->screen(), "wmplayground");
    f.frames(1);
    EXPECT_EQ(p.playtime, 20000);
    // Back from the background after five minutes: the first frame counts as 0.1 s.
    f.clock.micros = 300'000'000;
    f.frames(1);
    EXPECT_EQ(p.playtime, 120000);
    f.clock.micros = 100000;
    f.frames(1);
    EXPECT_EQ(p.playtime, 220000);
    f.clock.micros = -5;
    f.frames(1);
    EXPECT_EQ(p.playtime, 220000);
    // Off the pitch nothing is counted.
    f.clock.micros = 20000;
    // Moves the match to its end, so the next frame leaves the pitch. That frame still adds its
    // 20000, which makes 240000 microseconds, stored as 24.
    p.playtoframe = p.playtoframeend;
    f.frames(1);
    ASSERT_EQ(f.game->screen(), "wcmain");
    EXPECT_EQ(f.stored("statistic", "playtime"), 24);
    f.frames(10);
    EXPECT_EQ(p.playtime, 240000);
}

}  // namespace
}  // namespace aircup
