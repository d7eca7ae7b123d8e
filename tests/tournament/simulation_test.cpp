/*
 * Checks the cup's rules without looking at any drawing: how far the simulation runs before it
 * waits for a human, how groups are sorted and the round of sixteen is seeded, and how goals and
 * lots are drawn. The waiting tests enter a whole cup through the fixture and read the planner's
 * tables. The sorting tests fill a bare cup by hand, and the random ones average many draws from a
 * fixed seed, so a run can be repeated.
 */
#include <gtest/gtest.h>

#include "tournament/cup_fixture.hpp"
#include "tournament/goal_model.hpp"

namespace aircup {
namespace {

using testing::Cup;
using testing::simulatedFixtures;

// The human nations, how many fixtures are simulated before the cup waits, and the two nations of
// the fixture it waits at. Counting from 0, simulated is also that fixture's place in the queue.
struct WaitCase {
    std::vector<std::string> humans;
    int simulated;
    std::string first, second;
};

class HumanWaitTest : public ::testing::TestWithParam<WaitCase> {};

// Each simulated fixture adds one game to two nations, so the games sum to twice the count: 15
// fixtures give 30. No case gets past the first round of 16 fixtures, so largestplayed is at most
// 1, and the waiting nations keep lowestplayed at 0.
TEST_P(HumanWaitTest, CreationStopsAtTheFirstFixtureTouchingAnyHuman) {
    const WaitCase& c = GetParam();
    Cup cup(c.humans);
    Planner& p = cup.enter();
    EXPECT_EQ(simulatedFixtures(p), c.simulated);
    EXPECT_EQ(p.cup.nextFirst(), TeamName(c.first));
    EXPECT_EQ(p.cup.nextSecond(), TeamName(c.second));
    double total = 0;
    for (int i = 0; i < kNations; ++i)
        total += p.cup.played[TeamName::atCatalogue(i)];
    EXPECT_EQ(total, 2 * c.simulated);
    EXPECT_EQ(cup.g().largestplayed, c.simulated > 0 ? 1 : 0);
    EXPECT_EQ(cup.g().lowestplayed, 0);

    // The head fixture involves a human: another run decides nothing and leaves the queue alone.
    const auto queue = p.cup.mathplanner;
    PlayedRange range;
    EXPECT_TRUE(p.cup.simulate(cup.game().random(), humansOf(cup.game()), range).empty());
    EXPECT_EQ(p.cup.mathplanner, queue);
}

// The earliest fixture with a human decides, not the order in which humans are listed: Japan and
// Italy stop at 5 both ways round. South Korea alone waits at 15, but with Mexico added the cup
// already stops at 1.
INSTANTIATE_TEST_SUITE_P(
    Placements, HumanWaitTest,
    ::testing::Values(WaitCase{{"Brazil"}, 0, "Brazil", "Croatia"},
                      WaitCase{{"Croatia"}, 0, "Brazil", "Croatia"},
                      WaitCase{{"Algeria"}, 14, "Belgium", "Algeria"},
                      WaitCase{{"South Korea"}, 15, "Russia", "South Korea"},
                      WaitCase{{"Japan", "Italy"}, 5, "Ivory Coast", "Japan"},
                      WaitCase{{"Italy", "Japan"}, 5, "Ivory Coast", "Japan"},
                      WaitCase{{"South Korea", "Mexico"}, 1, "Mexico", "Cameroon"},
                      WaitCase{{"Brazil", "Croatia"}, 0, "Brazil", "Croatia"}));

// South Korea's first fixture is the last of the round, so the other fifteen must be decided and
// just its own two nations stay at 0.
TEST(GroupSimulationTest, SlotFourOfGroupEightWaitsWhileTheOthersPlayOnce) {
    Cup cup({"South Korea"});
    const Planner& p = cup.enter();
    for (int g = 0; g < 7; ++g)
        for (TeamName t : p.cup.group[g])
            EXPECT_EQ(p.cup.played[t], 1) << t;
    EXPECT_EQ(p.cup.played["Belgium"], 1);
    EXPECT_EQ(p.cup.played["Algeria"], 1);
    EXPECT_EQ(p.cup.played["Russia"], 0);
    EXPECT_EQ(p.cup.played["South Korea"], 0);
    // Counters agree with each other for every simulated fixture.
    double goals = 0, conceded = 0;
    for (int i = 0; i < kNations; ++i) {
        const TeamName t = TeamName::atCatalogue(i);
        EXPECT_EQ(p.cup.won[t] + p.cup.draw[t] + p.cup.lost[t], p.cup.played[t]) << t;
        goals += p.cup.scored[t];
        conceded += p.cup.against[t];
    }
    // A goal scored by one nation is conceded by another, so the sums over all nations must agree.
    EXPECT_EQ(goals, conceded);
}

// The standings rules work on the cup's tables alone.
struct Standings {
    // The qualifier is needed: plain Cup means the test fixture named by the using line above.
    aircup::Cup c;
    // Sets the four values the ranking is built from; played and lost keep what they had.
    void set(TeamName t, double won, double draw, double scored, double against) {
        c.won[t] = won;
        c.draw[t] = draw;
        c.scored[t] = scored;
        c.against[t] = against;
    }
};

// Cameroon leads on points in spite of a goal difference of -7. The other three have 3 points:
// Mexico is ahead with +1, and Croatia's 4 goals beat Brazil's 3 at equal difference.
TEST(GroupSortTest, PointsThenGoalDifferenceThenGoalsAndOtherwiseThePreviousOrder) {
    Standings s;
    // A reference, so g shows the new order after each sortGroups.
    auto& g = s.c.group[0];
    g = {"Brazil", "Croatia", "Mexico", "Cameroon"};
    s.set("Brazil", 1, 0, 3, 3);    // 3 points, 0
    s.set("Croatia", 0, 3, 4, 4);   // 3 points, 0, more goals
    s.set("Mexico", 1, 0, 5, 4);    // 3 points, +1
    s.set("Cameroon", 2, 0, 2, 9);  // 6 points
    s.c.sortGroups();
    EXPECT_EQ(g, (std::vector<TeamName>{"Cameroon", "Mexico", "Croatia", "Brazil"}));

    // Equal on every key: the order before the sort decides, whichever it was.
    s.set("Brazil", 1, 1, 3, 2);
    s.set("Croatia", 1, 1, 3, 2);
    s.set("Mexico", 1, 1, 3, 2);
    s.set("Cameroon", 1, 1, 3, 2);
    const auto before = g;
    s.c.sortGroups();
    EXPECT_EQ(g, before);
    // Brazil goes from 4 points to 7 and from last to first, while the other three, still equal,
    // keep their order.
    s.set("Brazil", 2, 1, 3, 2);
    s.c.sortGroups();
    EXPECT_EQ(g, (std::vector<TeamName>{"Brazil", "Cameroon", "Mexico", "Croatia"}));
}

// No results are set, so the filling order is the ranking: slot 0 is the winner and slot 1 the
// runner-up. The list reads in pairs. The first four take winners of groups 0, 2, 4 and 6 with
// runners-up of 1, 3, 5 and 7, as in Brazil and Netherlands; the last four swap the roles, as in
// Spain and Croatia.
TEST(GroupSortTest, RoundOfSixteenPairsWinnersWithRunnersUpOfTheNeighbourGroup) {
    Standings s;
    for (int g = 0; g < prevariablegroups; ++g)
        for (int slot = 0; slot < pregroupsize; ++slot)
            s.c.group[g].push_back(TeamName::atCatalogue(4 * g + slot));
    const std::vector<TeamName> expected{"Brazil",     "Netherlands", "Colombia",
                                         "Costa Rica", "Switzerland", "Bosnia and Herzegovina",
                                         "Germany",    "Algeria",     "Spain",
                                         "Croatia",    "Uruguay",     "Greece",
                                         "Argentina",  "Ecuador",     "Belgium",
                                         "Portugal"};
    EXPECT_EQ(s.c.seedRoundOfSixteen(), expected);
}

// Sums over many seeded matches; the tolerances are many standard errors wide.
TEST(GoalModelTest, MeansFollowTheThresholds) {
    Random random(99);
    constexpr int kMatches = 20000;
    auto means = [&](double r1, double r2) {
        Goals sum;
        for (int i = 0; i < kMatches; ++i) {
            const Goals g = simulateGoals(random, r1, r2);
            sum.first += g.first;
            sum.second += g.second;
        }
        return Goals{sum.first / kMatches, sum.second / kMatches};
    };
    // Equal ratings must give both sides the same mean, 90 * 30 / 650, about 4.15 goals.
    const Goals equal = means(908, 908);
    EXPECT_NEAR(equal.first, 90.0 * 30 / 650, 0.1);
    EXPECT_NEAR(equal.second, 90.0 * 30 / 650, 0.1);
    // The stronger side gains about what the weaker loses: 5.95 + 2.36 = 8.31, close to the 2 *
    // 4.15 of the equal match.
    const Goals lopsided = means(1470, 523);  // Germany v Australia
    EXPECT_NEAR(lopsided.first, 5.95, 0.1);
    EXPECT_NEAR(lopsided.second, 2.36, 0.1);
}

// The expected chance is a side's part of the summed ratings: 1470 / 1993 is about 0.74. The
// second check swaps the arguments and expects about 0.26, which shows that the rating counts and
// not the position.
TEST(GoalModelTest, TheLotFavoursTheStrongerNationByRatingShare) {
    Random random(5);
    constexpr int kDraws = 20000;
    auto share = [&](double r1, double r2) {
        int firsts = 0;
        for (int i = 0; i < kDraws; ++i)
            firsts += firstWinsLot(random, r1, r2) ? 1 : 0;
        return double(firsts) / kDraws;
    };
    EXPECT_NEAR(share(1470, 523), 1470.0 / (1470 + 523), 0.02);
    EXPECT_NEAR(share(523, 1470), 523.0 / (1470 + 523), 0.02);
    EXPECT_NEAR(share(1080, 1080), 0.5, 0.02);
}

}  // namespace
}  // namespace aircup
