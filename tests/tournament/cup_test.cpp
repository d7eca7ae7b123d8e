#include <gtest/gtest.h>

#include <algorithm>

#include "tournament/cup.hpp"

namespace aircup {
namespace {

// The cup is a value: with no game around it, its random source alone decides a cup of computer
// nations, from the shuffled draw to the final, and it says what it decided in order.
TEST(CupValue, AComputerCupIsDecidedByItsRandomSourceAlone) {
    auto play = [](std::uint64_t seed) {
        Random random(seed);
        Cup cup;
        cup.start(random, /*shuffle=*/true);
        PlayedRange range;
        const std::vector<Result> decided = cup.simulate(random, Humans(), range);
        return std::tuple{cup, decided, range};
    };
    const auto [cup, decided, range] = play(7);
    const int knockout = 8 + 4 + 2 + 1;
    ASSERT_EQ(decided.size(), std::size_t(kGroupFixtures + knockout));
    EXPECT_EQ(
        std::count_if(decided.begin(), decided.end(), [](const Result& r) { return r.final; }), 1);
    EXPECT_TRUE(decided.back().final);
    EXPECT_EQ(decided.back().winner(), cup.mathplanner.at(0));
    EXPECT_TRUE(cup.finished());
    EXPECT_EQ(range.largest, kGroupMatches);
    EXPECT_EQ(range.lowest, kGroupMatches);
    for (std::size_t i = kGroupFixtures; i < decided.size(); ++i)
        EXPECT_NE(decided[i].goals.first, decided[i].goals.second) << "knockout match " << i;

    const auto [again, decidedAgain, rangeAgain] = play(7);
    EXPECT_EQ(again.group, cup.group);
    EXPECT_EQ(again.finalsscores, cup.finalsscores);
    EXPECT_EQ(again.bronzewinner, cup.bronzewinner);
    const auto [other, decidedOther, rangeOther] = play(8);
    EXPECT_NE(other.group, cup.group) << "another seed draws other groups";
}

}  // namespace
}  // namespace aircup
