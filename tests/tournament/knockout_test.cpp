#include <gtest/gtest.h>

#include <algorithm>

#include "tournament/cup_fixture.hpp"

namespace aircup {
namespace {

using testing::Cup;

// The winner of match k of a stage by its recorded score.
TeamName winnerOf(const std::vector<TeamName>& nations, const std::vector<double>& scores, int k) {
    return scores[2 * k] > scores[2 * k + 1] ? nations[2 * k] : nations[2 * k + 1];
}

TEST(AllComputerCupTest, RunsToChampionAndMedalsInsideTheCreation) {
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        Cup cup({}, seed % 2, seed);
        const Planner& p = cup.enter();
        const Globals& g = cup.g();
        ASSERT_TRUE(p.cup.finished());
        EXPECT_FALSE(p.cup.bronzePending());
        EXPECT_FALSE(p.cup.canrenderroundofsixteen);
        EXPECT_EQ(g.lowestplayed, 3);
        ASSERT_EQ(p.cup.mathplanner.size(), 1u);
        EXPECT_EQ(p.cup.mathplanner[0], TeamName(g.winnerteam));

        ASSERT_EQ(p.cup.roundofsixteen.size(), 16u);
        ASSERT_EQ(p.cup.roundofsixteenscores.size(), 16u);
        ASSERT_EQ(p.cup.qfinals.size(), 8u);
        ASSERT_EQ(p.cup.qfinalsscores.size(), 8u);
        ASSERT_EQ(p.cup.sfinals.size(), 4u);
        ASSERT_EQ(p.cup.sfinalsscores.size(), 4u);
        ASSERT_EQ(p.cup.finals.size(), 2u);
        ASSERT_EQ(p.cup.finalsscores.size(), 2u);
        // The groups are sorted and seeded into the bracket.
        EXPECT_EQ(p.cup.roundofsixteen, p.cup.seedRoundOfSixteen());
        for (const auto& members : p.cup.group)
            for (int i = 0; i + 1 < pregroupsize; ++i)
                EXPECT_FALSE(p.cup.ranksAhead(members[i + 1], members[i]));

        // No knockout score is level, and each winner meets the next in order.
        for (const auto* scores : {&p.cup.roundofsixteenscores, &p.cup.qfinalsscores,
                                   &p.cup.sfinalsscores, &p.cup.finalsscores})
            for (std::size_t k = 0; k < scores->size(); k += 2)
                EXPECT_NE((*scores)[k], (*scores)[k + 1]);
        EXPECT_NE(p.cup.bronze1score, p.cup.bronze2score);
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(p.cup.qfinals[k],
                      winnerOf(p.cup.roundofsixteen, p.cup.roundofsixteenscores, k));
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(p.cup.sfinals[k], winnerOf(p.cup.qfinals, p.cup.qfinalsscores, k));
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(p.cup.finals[k], winnerOf(p.cup.sfinals, p.cup.sfinalsscores, k));
        EXPECT_EQ(TeamName(g.winnerteam), winnerOf(p.cup.finals, p.cup.finalsscores, 0));
        EXPECT_EQ(p.cup.finals[0] == TeamName(g.winnerteam) ? p.cup.finals[1] : p.cup.finals[0],
                  TeamName(g.secteam));

        // Bronze: the loser of each semi-final, in the order the semi-finals were decided.
        EXPECT_EQ(p.cup.bronze1t,
                  p.cup.finals[0] == p.cup.sfinals[0] ? p.cup.sfinals[1] : p.cup.sfinals[0]);
        EXPECT_EQ(p.cup.bronze2t,
                  p.cup.finals[1] == p.cup.sfinals[2] ? p.cup.sfinals[3] : p.cup.sfinals[2]);
        EXPECT_EQ(p.cup.bronzewinner,
                  p.cup.bronze1score > p.cup.bronze2score ? p.cup.bronze1t : p.cup.bronze2t);

        EXPECT_EQ(p.cup.played[TeamName(g.winnerteam)], 7);
        EXPECT_EQ(p.cup.played[TeamName(g.secteam)], 7);
        EXPECT_EQ(p.cup.played[p.cup.bronze1t], 6);  // the bronze match is not counted
        for (int i = 0; i < kNations; ++i) {
            const TeamName t = TeamName::atCatalogue(i);
            const bool qualified =
                std::count(p.cup.roundofsixteen.begin(), p.cup.roundofsixteen.end(), t);
            EXPECT_EQ(p.cup.played[t] >= 4, qualified) << t;
        }
        EXPECT_EQ(g.largestplayed, 3);  // only the group stage raises it here
    }
}

// A cup brought to a stage by hand: `nations` hold the head of the queue, every nation has
// played `played` matches, and the group stage is over.
struct Bracket {
    explicit Bracket(std::vector<std::string> humans) : cup(std::move(humans)), p(cup.enter()) {}
    void at(std::vector<TeamName> nations, double playedBefore) {
        p.cup.canrenderroundofsixteen = false;
        cup.g().lowestplayed = 3;
        p.cup.mathplanner = nations;
        for (TeamName t : nations)
            p.cup.played[t] = playedBefore;
        if (playedBefore == 5) p.cup.sfinals = nations;
        if (playedBefore == 3) p.cup.roundofsixteen = nations;
    }
    // Records the head match, first nation's goals first, as the pitch would hand it over (the
    // right-hand paddle plays the second nation when it is human), then simulates onward.
    void decideHead(double first, double second) {
        const bool secondOnRight = isHuman(cup.game(), p.cup.nextSecond());
        p.playerscore = secondOnRight ? second : first;
        p.enemyscore = secondOnRight ? first : second;
        p.wcaddmatch(cup.game());
        p.wcrendermatches(cup.game());
    }
    std::size_t banners() { return globals(cup.game()).achieveturn.size(); }
    double medalKey() {
        StoreAccess s(*cup.t.store);
        return s->read("achievements", "Won a medal", 0);
    }

    Cup cup;
    Planner& p;
};

TEST(LateMatchesTest, HumanLosesSemiFinalOneWhileTheFinalIsSimulated) {
    Bracket b({"Brazil"});
    b.at({"Brazil", "Spain", "Germany", "Chile"}, 5);
    b.decideHead(1, 2);
    const Planner& p = b.p;
    EXPECT_EQ(p.cup.bronze1t, TeamName("Brazil"));
    EXPECT_FALSE(p.cup.bronze2t.empty());
    EXPECT_TRUE(p.cup.finalDecided());
    EXPECT_EQ(p.cup.finals[0], TeamName("Spain"));
    EXPECT_EQ(p.cup.mathplanner.size(), 1u);
    EXPECT_TRUE(p.cup.bronzePending());
    EXPECT_FALSE(p.cup.finished());
    EXPECT_EQ(b.cup.g().winnerteam, p.cup.mathplanner[0].str());

    // The bronze fixture pulses, though the final is already decided.
    b.cup.t.frames(1);
    EXPECT_NEAR(b.p.msize["Brazil"], 1.02, 1e-9);
    EXPECT_EQ(b.p.msize[p.cup.bronze2t], b.p.msize["Brazil"]);

    // Brazil, bronze1t, holds the right-hand paddle against a computer bronze2t.
    b.p.playerscore = 3;
    b.p.enemyscore = 1;
    b.p.wcaddmatchbronze(b.cup.game());
    EXPECT_EQ(p.cup.bronze1score, 3);
    EXPECT_EQ(p.cup.bronze2score, 1);
    EXPECT_EQ(p.cup.bronzewinner, TeamName("Brazil"));
    EXPECT_TRUE(p.cup.finished());
    EXPECT_EQ(b.medalKey(), 1);
    EXPECT_EQ(b.banners(), 1u);
}

TEST(LateMatchesTest, HumanInSemiFinalTwoWaitsForSemiFinalOneAndPlaysBronzeAsSecond) {
    Bracket b({"Chile"});
    b.at({"Spain", "Germany", "Chile", "Brazil"}, 5);
    b.p.wcrendermatches(b.cup.game());  // semi-final 1 is simulated first
    EXPECT_FALSE(b.p.cup.bronze1t.empty());
    EXPECT_TRUE(b.p.cup.bronze2t.empty());
    EXPECT_EQ(b.p.cup.nextFirst(), TeamName("Chile"));
    b.decideHead(0, 1);
    EXPECT_EQ(b.p.cup.bronze2t, TeamName("Chile"));
    EXPECT_TRUE(b.p.cup.finalDecided());
    EXPECT_TRUE(b.p.cup.bronzePending());

    // bronze2t is human, so the right-hand paddle's goals are the second nation's.
    b.p.playerscore = 0;
    b.p.enemyscore = 3;  // a forfeit
    b.p.wcaddmatchbronze(b.cup.game());
    EXPECT_EQ(b.p.cup.bronze1score, 3);
    EXPECT_EQ(b.p.cup.bronze2score, 0);
    EXPECT_NE(b.p.cup.bronzewinner, TeamName("Chile"));
    EXPECT_TRUE(b.p.cup.finished());
    EXPECT_EQ(b.medalKey(), 0);
    EXPECT_EQ(b.banners(), 0u);
}

TEST(LateMatchesTest, ComputerSemiFinalTwoDecidesBronzeAtOnceWhileTheHumanWaitsForTheFinal) {
    Bracket b({"Brazil"});
    b.at({"Brazil", "Spain", "Germany", "Chile"}, 5);
    b.decideHead(2, 1);
    EXPECT_EQ(b.p.cup.finals[0], TeamName("Brazil"));
    EXPECT_EQ(b.p.cup.bronze1t, TeamName("Spain"));
    EXPECT_GT(b.p.cup.bronze1score + b.p.cup.bronze2score, 0);
    EXPECT_FALSE(b.p.cup.bronzePending());
    EXPECT_FALSE(b.p.cup.finalDecided());
    EXPECT_EQ(b.p.cup.nextFirst(), TeamName("Brazil"));
    EXPECT_EQ(b.p.cup.mathplanner.size(), 2u);
    b.decideHead(4, 2);
    EXPECT_TRUE(b.p.cup.finished());
    EXPECT_EQ(b.cup.g().winnerteam, "Brazil");
    EXPECT_EQ(b.p.cup.finalsscores, (std::vector<double>{4, 2}));
    EXPECT_EQ(b.p.cup.mathplanner, (std::vector<TeamName>{"Brazil"}));
}

TEST(LateMatchesTest, AHumanOutInTheRoundOfSixteenSeesTheFinishedCupAtOnce) {
    Bracket b({"Brazil"});
    std::vector<TeamName> sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen.push_back(TeamName::atCatalogue(i));
    b.at(sixteen, 3);
    b.decideHead(0, 5);
    EXPECT_TRUE(b.p.cup.finished());
    EXPECT_EQ(b.p.cup.roundofsixteenscores.size(), 16u);
    EXPECT_EQ(b.p.cup.roundofsixteenscores[0], 0);
    EXPECT_EQ(b.p.cup.roundofsixteenscores[1], 5);
    EXPECT_EQ(b.p.cup.qfinals[0], TeamName("Croatia"));
}

TEST(LateMatchesTest, SeveralPlayersWinningBronzeUnlockNothing) {
    Bracket b({"Brazil", "Chile"});
    b.at({"Brazil", "Spain", "Chile", "Germany"}, 5);
    b.decideHead(0, 1);
    b.decideHead(0, 1);
    EXPECT_TRUE(b.p.cup.bronzePending());
    EXPECT_EQ(b.p.cup.bronze1t, TeamName("Brazil"));
    EXPECT_EQ(b.p.cup.bronze2t, TeamName("Chile"));
    // Both bronze nations human: Chile, the second, holds the right-hand paddle.
    b.p.playerscore = 2;
    b.p.enemyscore = 1;
    b.p.wcaddmatchbronze(b.cup.game());
    EXPECT_EQ(b.p.cup.bronzewinner, TeamName("Chile"));
    EXPECT_EQ(b.p.cup.bronze2score, 2);
    EXPECT_EQ(b.medalKey(), 0);
}

}  // namespace
}  // namespace aircup
