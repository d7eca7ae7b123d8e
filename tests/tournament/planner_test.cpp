/*
 * Checks the tournament controller from its creation to its JSON dump: the group draw, the fixture
 * queue, the hint flags, the pulse of the next fixture and the gliding table rows. A Cup sets up a
 * game with the given human nations, and entering it creates the Planner, which simulates fixtures
 * until one with a human is at the head of the queue. Tests that need an untouched schedule
 * therefore use Brazil, who play the first fixture, while the dump test uses South Korea to have
 * simulated results. Animation tests then advance single frames and read the planner's tables
 * directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "tournament/cup_fixture.hpp"

namespace aircup {
namespace {

using testing::Cup;
using testing::simulatedFixtures;

// Turns nations into plain strings, so that a list can be compared with literals or with the JSON
// dump.
std::vector<std::string> names(const std::vector<TeamName>& list) {
    std::vector<std::string> out;
    for (TeamName t : list)
        out.push_back(t.str());
    return out;
}

// Without a shuffle, group g takes the four catalogue entries from 4 * g on. Each matchday runs
// through the groups in order with two fixtures per group: places 0-1 and 2-3 first, then 0-2 and
// 1-3, then 0-3 and 1-2.
TEST(PlannerCreationTest, UnshuffledDrawAndScheduleFollowTheCatalogue) {
    Cup cup({"Brazil"});
    const Planner& p = cup.enter();
    for (int g = 0; g < prevariablegroups; ++g)
        for (int s = 0; s < pregroupsize; ++s)
            EXPECT_EQ(p.cup.group[g][s], TeamName::atCatalogue(4 * g + s)) << g << " " << s;
    EXPECT_EQ(names(p.cup.group[0]),
              (std::vector<std::string>{"Brazil", "Croatia", "Mexico", "Cameroon"}));
    // The draw empties the pot, so no nation is left without a group.
    EXPECT_TRUE(p.cup.preteams.empty());

    // Brazil plays the first fixture, so nothing was simulated.
    ASSERT_EQ(p.cup.mathplanner.size(), 96u);
    // The queue is a flat list in which two neighbouring names make one fixture. Numbers start at
    // 1 here, so fixture 17 reads entries 32 and 33, and fixture 48 reads the last two, 94 and 95.
    auto fixture = [&](int n) {
        return std::pair{p.cup.mathplanner[2 * (n - 1)].str(),
                         p.cup.mathplanner[2 * (n - 1) + 1].str()};
    };
    using F = std::pair<std::string, std::string>;
    EXPECT_EQ(fixture(1), (F{"Brazil", "Croatia"}));
    EXPECT_EQ(fixture(2), (F{"Mexico", "Cameroon"}));
    EXPECT_EQ(fixture(3), (F{"Spain", "Netherlands"}));
    EXPECT_EQ(fixture(16), (F{"Russia", "South Korea"}));
    EXPECT_EQ(fixture(17), (F{"Brazil", "Mexico"}));
    EXPECT_EQ(fixture(18), (F{"Croatia", "Cameroon"}));
    EXPECT_EQ(fixture(33), (F{"Brazil", "Cameroon"}));
    EXPECT_EQ(fixture(34), (F{"Croatia", "Mexico"}));
    EXPECT_EQ(fixture(48), (F{"Algeria", "Russia"}));
    // Every nation plays once per matchday.
    for (int day = 0; day < 3; ++day) {
        // A matchday is 16 fixtures or 32 names. A set drops duplicates, so a size of 32 proves
        // that no nation appears twice.
        std::set<std::string> seen;
        for (int i = 32 * day; i < 32 * (day + 1); ++i)
            seen.insert(p.cup.mathplanner[i].str());
        EXPECT_EQ(seen.size(), 32u) << day;
    }

    EXPECT_TRUE(p.cup.roundofsixteen.empty());
    EXPECT_TRUE(p.cup.finalsscores.empty());
    EXPECT_TRUE(p.cup.bronze1t.empty());
    EXPECT_TRUE(p.cup.canrenderroundofsixteen);
    EXPECT_TRUE(p.ischangings);
    EXPECT_TRUE(p.show);
    EXPECT_EQ(p.tca, 1);
    EXPECT_EQ(cup.g().largestplayed, 0);
    EXPECT_EQ(cup.g().lowestplayed, 0);
    for (int i = 0; i < kNations; ++i) {
        const TeamName t = TeamName::atCatalogue(i);
        EXPECT_EQ(p.msize[t], 1);
        EXPECT_TRUE(p.msizeu[t]);
        EXPECT_EQ(p.cup.played[t], 0);
        EXPECT_EQ(p.skilllevel[t], t.nation().skilllevel);
    }
    // The loop compares with the catalogue itself, so this literal also pins one of the
    // catalogue's own values.
    EXPECT_EQ(p.skilllevel["Iran"], 633);
}

// A height of 1000 makes the slots easy to read. They are not evenly spaced: the gaps are about
// 72.7, 80.7 and 72.7, so a row's place cannot be found by multiplying one step.
TEST(PlannerCreationTest, RowsStartAtTheirSlotsOnTheScreenHeight) {
    Cup cup({"Brazil"}, 0, 1, {1920, 1000});
    const Planner& p = cup.enter();
    ASSERT_EQ(cup.g().mheight, 1000);
    const double expected[] = {744, 816 + 2.0 / 3, 897 + 1.0 / 3, 970};
    for (int g = 0; g < prevariablegroups; ++g)
        for (int s = 0; s < pregroupsize; ++s)
            EXPECT_NEAR(p.grouprank[g][p.cup.group[g][s]], expected[s], 1e-9);
}

// The same seed must repeat the draw and another seed must change it. Comparing sorted lists then
// shows that shuffling neither loses nor repeats a nation.
TEST(PlannerCreationTest, RandomGroupsShuffleThePotRepeatablyForOneSeed) {
    auto draw = [](std::uint64_t seed) {
        Cup cup({"Brazil"}, 1, seed);
        const Planner& p = cup.enter();
        std::vector<std::string> all;
        for (const auto& members : p.cup.group)
            for (TeamName t : members)
                all.push_back(t.str());
        return all;
    };
    const auto first = draw(7);
    EXPECT_EQ(first, draw(7));
    EXPECT_NE(first, draw(8));
    std::vector<std::string> catalogue;
    for (const Nation& n : kCatalogue)
        catalogue.emplace_back(n.name);
    // Rules out a draw that ignores the setting and keeps the catalogue order.
    EXPECT_NE(first, catalogue);
    auto sorted = first;
    std::sort(sorted.begin(), sorted.end());
    std::sort(catalogue.begin(), catalogue.end());
    EXPECT_EQ(sorted, catalogue);
}

TEST(PlannerCreationTest, HintsShowInTheFirstCupOnlyAndFlagsStartOn) {
    Cup cup({"Brazil"});
    // Both flags are cleared first, so the 1 expected below can only come from entering the cup.
    cup.g().clean100 = 0;
    cup.g().haventlost = 0;
    cup.enter();
    EXPECT_EQ(cup.g().playtutorial, 0);
    EXPECT_EQ(cup.g().haveshownzoomtut, 0);
    EXPECT_EQ(cup.g().clean100, 1);
    EXPECT_EQ(cup.g().haventlost, 1);
    {
        // The inner braces end this store access before the game restarts. The default of 0 makes
        // a key that was never written fail the check.
        StoreAccess s(*cup.t.store);
        EXPECT_EQ(s->read("tutorial", "playtut", 0), 1);
        EXPECT_EQ(s->read("tutorial", "zoomtut", 0), 1);
    }
    // The restart removes the planner, so the second cup creates a new one. Its hint flags start
    // at 1 because the first cup has recorded the hints as shown.
    cup.game().restart();
    cup.t.frames(1);
    EXPECT_EQ(cup.game().find<Planner>(), nullptr);
    cup.g().playerlist = {"Spain"};
    cup.enter();
    EXPECT_EQ(cup.g().playtutorial, 1);
    EXPECT_EQ(cup.g().haveshownzoomtut, 1);
}

// Changing screens directly plays no match, so the planner must come back exactly as it was left.
TEST(PlannerCreationTest, TheControllerOutlivesThePitchAndIsCreatedOnce) {
    Cup cup({"Brazil"});
    Planner& p = cup.enter();
    const EntityId id = p.id();
    // Serves as a marker: a planner that was rebuilt or reset on the way back would have lost this
    // value.
    p.cup.won["Spain"] = 2;
    cup.game().gotoScreen("wmplayground");
    cup.t.frames(1);
    cup.game().gotoScreen("wcmain");
    cup.t.frames(1);
    ASSERT_EQ(cup.game().findAll<Planner>().size(), 1u);
    EXPECT_EQ(cup.game().find<Planner>()->id(), id);
    EXPECT_EQ(cup.game().find<Planner>()->cup.won["Spain"], 2);
    EXPECT_EQ(cup.game().find<Planner>()->cup.mathplanner.size(), 96u);
}

TEST(PlannerFrameTest, TheNextFixturePulsesBetween098And132InStep) {
    Cup cup({"Brazil"});
    Planner& p = cup.enter();
    std::vector<double> scales;
    // A full swing from peak to peak takes 34 frames, so 70 frames contain two peaks, at indexes
    // 15 and 49, and two low points, at 32 and 66.
    for (int i = 0; i < 70; ++i) {
        cup.t.frames(1);
        EXPECT_EQ(p.msize["Brazil"], p.msize["Croatia"]);
        scales.push_back(p.msize["Brazil"]);
    }
    // Mexico plays in the second fixture, and only the nations at the head of the queue pulse.
    EXPECT_EQ(p.msize["Mexico"], 1);
    // Up from 1 to 1.32 in 16 frames, down to 0.98 in 17, up again.
    EXPECT_NEAR(scales[0], 1.02, 1e-9);
    // Each frame moves the scale by 0.02, so 16 steps give 1 + 0.32. The comparison needs a
    // tolerance because repeated additions of 0.02 collect rounding errors.
    EXPECT_NEAR(scales[15], 1.32, 1e-9);
    EXPECT_NEAR(scales[16], 1.30, 1e-9);
    EXPECT_NEAR(scales[32], 0.98, 1e-9);
    EXPECT_NEAR(scales[33], 1.00, 1e-9);
    EXPECT_NEAR(scales[49], 1.32, 1e-9);
    EXPECT_NEAR(*std::max_element(scales.begin(), scales.end()), 1.32, 1e-9);
    EXPECT_NEAR(*std::min_element(scales.begin(), scales.end()), 0.98, 1e-9);
    // Leaves both nations at normal size and growing, so the next pulse starts from the same state
    // as the first.
    p.resetPulse();
    EXPECT_EQ(p.msize["Brazil"], 1);
    EXPECT_TRUE(p.msizeu["Croatia"]);
}

TEST(PlannerFrameTest, RowsGlideFiveUnitsAFrameAndSnapWhenClose) {
    Cup cup({"Brazil"});
    Planner& p = cup.enter();
    const double h = cup.g().mheight;
    // A re-sort puts the last of group 1 on top: its row starts at the bottom.
    std::swap(p.cup.group[0][0], p.cup.group[0][3]);
    // Row positions are stored by nation and not by place. The swap therefore changes only where
    // these two rows are heading, and both start from their old slots.
    const TeamName top = p.cup.group[0][0], bottom = p.cup.group[0][3];
    const double distance = Planner::rowPosition(h, 3) - Planner::rowPosition(h, 0);
    // Counts the whole steps of 5 and drops the remainder. On a screen 1000 high the distance is
    // 970 - 744 = 226, which gives 45 steps and leaves 1 unit.
    const int steps = static_cast<int>(distance / 5);
    cup.t.frames(1);
    EXPECT_NEAR(p.grouprank[0][top], Planner::rowPosition(h, 3) - 5, 1e-9);
    EXPECT_NEAR(p.grouprank[0][bottom], Planner::rowPosition(h, 0) + 5, 1e-9);
    // Together with the frame above this makes exactly the whole steps, so only the remainder of
    // less than 5 units is left to travel.
    cup.t.frames(steps - 1);
    EXPECT_NEAR(p.grouprank[0][top], Planner::rowPosition(h, 0) + (distance - 5 * steps), 1e-9);
    cup.t.frames(1);
    // The last frame lands on the slot itself instead of stepping past it, hence the exact
    // comparison. Without the snap a row would swing around its target.
    EXPECT_EQ(p.grouprank[0][top], Planner::rowPosition(h, 0));
    EXPECT_EQ(p.grouprank[0][bottom], Planner::rowPosition(h, 3));
    // The second group was not re-sorted, so its rows must not have moved.
    EXPECT_EQ(p.grouprank[1][p.cup.group[1][0]], Planner::rowPosition(h, 0));
}

// South Korea first plays in fixture 16, so entering the cup simulates the 15 fixtures before it.
// That puts Russia at the head of the queue and gives Belgium one match played.
TEST(PlannerDumpTest, PlannerIsNullUntilTheCupAndThenHoldsEveryTable) {
    Cup cup({"South Korea"});
    EXPECT_TRUE(cup.game().dump()["planner"].is_null());
    const Planner& p = cup.enter();
    const nlohmann::json d = cup.game().dump()["planner"];
    for (const char* key : {"group",
                            "mathplanner",
                            "won",
                            "draw",
                            "lost",
                            "played",
                            "scored",
                            "against",
                            "msize",
                            "msizeu",
                            "grouprank",
                            "roundofsixteen",
                            "roundofsixteenscores",
                            "qfinals",
                            "qfinalsscores",
                            "sfinals",
                            "sfinalsscores",
                            "finals",
                            "finalsscores",
                            "bronze1t",
                            "bronze2t",
                            "bronze1score",
                            "bronze2score",
                            "bronzewinner",
                            "canrenderroundofsixteen",
                            "ischangings",
                            "cangotoroom",
                            "tca",
                            "show",
                            "tm",
                            "playerscore",
                            "enemyscore",
                            "playtoframe",
                            "playtoframeend",
                            "playtime",
                            "onegoal",
                            "twogoal",
                            "justwonyolo"})
        EXPECT_TRUE(d.contains(key)) << key;
    ASSERT_EQ(d["group"].size(), 8u);
    EXPECT_EQ(d["group"][7], nlohmann::json(names(p.cup.group[7])));
    EXPECT_EQ(d["group"][0].size(), 4u);
    EXPECT_EQ(d["mathplanner"][0], "Russia");
    EXPECT_EQ(d["mathplanner"].size(), p.cup.mathplanner.size());
    EXPECT_EQ(d["played"]["Belgium"], 1);
    EXPECT_EQ(d["played"].size(), 32u);
    // Flags are written to the dump as numbers, so true is expected as 1.
    EXPECT_EQ(d["msizeu"]["Brazil"], 1);
    ASSERT_EQ(d["grouprank"].size(), 8u);
    EXPECT_EQ(d["grouprank"][0].size(), 4u);
    EXPECT_TRUE(d["grouprank"][0].contains("Brazil"));
    // A nation that is not known yet appears as an empty string and not as null, so the key is
    // present from the start of the cup.
    EXPECT_EQ(d["bronze1t"], "");
    EXPECT_EQ(d["canrenderroundofsixteen"], 1);
    EXPECT_EQ(simulatedFixtures(p), 15);
}

}  // namespace
}  // namespace aircup
