/*
 * Checks the cup's main screen by its recorded drawing: group tables, legend, separator band and
 * next fixture. Each test builds a ScreenCup with the human nations, calls enter to open the
 * screen, and reads texts, images and boxes from the recorder. Some tests then change the
 * planner's tables and run one more frame, since the recorder holds just the latest frame.
 * Expected places are worked out from the 1920 by 1080 layout constants below, while a row's
 * height is read from the planner's grouprank.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tournament/screen.hpp"
#include "tournament/screen_fixture.hpp"

namespace aircup {
namespace {

using testing::ScreenCup;
using testing::ScreenRecorder;

// Row colours as the tests below expect them: purple for a human level with the most games played,
// red for a human behind, blue for a computer nation behind, green for the other computer nations.
constexpr Color kGreen = Color::hex(0x008000), kBlue = Color::hex(0x0000FF),
                kPurple = Color::hex(0x800080), kRed = Color::hex(0xFF0000);

constexpr double kW = 1920, kH = 1080;
// kC is the distance between group columns, about 237.62, and kY the header line of the tables,
// 1080 * 11 / 16 = 742.5.
const double kC = kW / 8.08, kY = kH * 11 / 16;

// Gives -1 for a nation in no group. rowColor uses the result as an index, so it needs a nation
// that is in a group.
int groupOf(const Planner& p, TeamName t) {
    for (int g = 0; g < prevariablegroups; ++g)
        for (TeamName m : p.cup.group[g])
            if (m == t) return g;
    return -1;
}

// The colour of a nation's points in its group table.
Color rowColor(const ScreenCup& cup, const Planner& p, TeamName t) {
    const int g = groupOf(p, t);
    const double y = p.grouprank[g][t];
    for (const auto& text : cup.recorder.textsAt(y))
        if (std::abs(text.x - (g * kC + 72)) < 1e-6) return text.style.colors[0];
    // The failure does not stop the test. White is none of the expected colours, so the caller's
    // comparison fails as well.
    ADD_FAILURE() << "no row for " << t;
    return kWhite;
}

// The legend's squares from left to right, with their left edges.
std::vector<std::pair<double, Color>> legendSquares(const ScreenRecorder& r) {
    std::vector<std::pair<double, Color>> out;
    for (const auto& b : r.boxes)
        if (b.pass == 0 && std::abs(b.rect.top - (kY - 36)) < 1e-6) {
            EXPECT_DOUBLE_EQ(b.rect.width(), 16);
            EXPECT_DOUBLE_EQ(b.rect.bottom, kY - 20);
            out.push_back({b.rect.left, b.colors[0]});
        }
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.first < b.first; });
    return out;
}

// The legend's texts lie at kY - 28, halfway down its squares.
std::vector<std::string> legendTexts(const ScreenRecorder& r) {
    std::vector<std::string> out;
    for (const auto& t : r.textsAt(kY - 28))
        out.push_back(t.text);
    return out;
}

// With no game played nobody can lag, so the legend needs one number, 0, and no slots for red or
// blue.
TEST(TournamentScreenTest, HumanOpeningTheCupIsPurpleAndTheLegendReadsZero) {
    ScreenCup cup({"Brazil"});
    const Planner& p = cup.enter();
    ASSERT_EQ(cup.g().largestplayed, 0);
    for (int i = 0; i < kNations; ++i) {
        const TeamName t = TeamName::atCatalogue(i);
        EXPECT_EQ(rowColor(cup, p, t), t == TeamName("Brazil") ? kPurple : kGreen) << t;
    }
    const auto squares = legendSquares(cup.recorder);
    ASSERT_EQ(squares.size(), 2u);
    // The second square follows the first after its 16 units and a gap of 2: 155 + 18 = 173.
    EXPECT_EQ(squares[0], (std::pair{155.0, kGreen}));
    EXPECT_EQ(squares[1], (std::pair{173.0, kPurple}));
    EXPECT_EQ(legendTexts(cup.recorder), (std::vector<std::string>{"Games Played:", "0"}));
    EXPECT_DOUBLE_EQ(cup.recorder.textsAt(kY - 28).back().x, 204);
    EXPECT_DOUBLE_EQ(cup.recorder.text("Games Played:")->x, 72);
    EXPECT_EQ(cup.recorder.text("Games Played:")->font, "font7");
}

// Fifteen fixtures are simulated before South Korea's, so it and Russia stand at 0 games while the
// largest count is 1. The same lag shows red for the human and blue for the computer nation.
TEST(TournamentScreenTest, HumanLastInGroupEightLagsInRedBesideTheBlueNationItMeetsNext) {
    ScreenCup cup({"South Korea"});
    const Planner& p = cup.enter();
    ASSERT_EQ(cup.g().largestplayed, 1);
    for (int i = 0; i < kNations; ++i) {
        const TeamName t = TeamName::atCatalogue(i);
        Color expected = kGreen;
        if (t == TeamName("Russia")) expected = kBlue;
        if (t == TeamName("South Korea")) expected = kRed;
        EXPECT_EQ(rowColor(cup, p, t), expected) << t;
    }
    // "1," is 20 units wide in the recorder, so the slots begin at 184 + 10 + 4.
    const auto squares = legendSquares(cup.recorder);
    ASSERT_EQ(squares.size(), 3u);
    EXPECT_EQ(squares[0], (std::pair{155.0, kGreen}));
    EXPECT_EQ(squares[1], (std::pair{198.0, kRed}));
    EXPECT_EQ(squares[2], (std::pair{216.0, kBlue}));
    EXPECT_EQ(legendTexts(cup.recorder), (std::vector<std::string>{"Games Played:", "1,", "0"}));
    const auto texts = cup.recorder.textsAt(kY - 28);
    EXPECT_DOUBLE_EQ(texts[1].x, 184);
    // The last number stands 8 units after the right edge of the blue square: 216 + 16 + 8 = 240.
    EXPECT_DOUBLE_EQ(texts[2].x, 216 + 16 + 8);
}

// No human lags here, so the red slot is left out and blue takes its place directly after the
// "1,".
TEST(TournamentScreenTest, LaggingComputerRowsAloneShowOnlyTheBlueSlot) {
    ScreenCup cup({"Brazil"});
    Planner& p = cup.enter();
    // Writes the result of the opening fixture by hand. largestplayed is set along with it,
    // because the colours compare a nation's games with that number, and the extra frame redraws
    // the screen.
    p.cup.played["Brazil"] = p.cup.played["Croatia"] = 1;
    cup.g().largestplayed = 1;
    cup.frames(1);
    EXPECT_EQ(rowColor(cup, p, "Brazil"), kPurple);
    EXPECT_EQ(rowColor(cup, p, "Mexico"), kBlue);
    const auto squares = legendSquares(cup.recorder);
    ASSERT_EQ(squares.size(), 3u);
    EXPECT_EQ(squares[1].second, kPurple);
    // With the purple square present the "1," stands at 204 instead of 184, and what follows moves
    // along: 204 + 10 + 4 = 218.
    EXPECT_EQ(squares[2], (std::pair{204.0 + 10 + 4, kBlue}));
    const auto texts = cup.recorder.textsAt(kY - 28);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1].text, "1,");
    EXPECT_DOUBLE_EQ(texts[1].x, 204);
    EXPECT_EQ(texts[2].text, "0");
    EXPECT_DOUBLE_EQ(texts[2].x, 218 + 16 + 8);
}

// A positive difference has no plus sign: 3-1 reads "2" and 1-3 reads "-2".
TEST(TournamentScreenTest, GoalDifferenceCarriesOnlyAMinusSign) {
    ScreenCup cup({"Brazil"});
    Planner& p = cup.enter();
    struct Case {
        double scored, against;
        const char* shown;
    };
    const Case cases[] = {{3, 1, "2"}, {1, 3, "-2"}, {2, 2, "0"}, {0, 0, "0"}, {11, 0, "11"}};
    const TeamName mexico("Mexico");
    for (const Case& c : cases) {
        p.cup.scored[mexico] = c.scored;
        p.cup.against[mexico] = c.against;
        cup.frames(1);
        // Read after the frame, in case the new goals have moved the row.
        const double y = p.grouprank[0][mexico];
        std::vector<std::string> row;
        // Other groups can have a row at the same height; x < kC keeps the first column. What is
        // left is points, then goal difference, and the points stay "0" because no win or draw is
        // set.
        for (const auto& t : cup.recorder.textsAt(y))
            if (t.x < kC) row.push_back(t.text);
        EXPECT_EQ(row, (std::vector<std::string>{"0", c.shown})) << c.scored << "-" << c.against;
    }
}

TEST(TournamentScreenTest, TablesHeadersAndSeparatorSitOnTheirLines) {
    ScreenCup cup({"Brazil"});
    const Planner& p = cup.enter();
    int headers = 0;
    // Sorted by x, the headers alternate between "Pts" and "GD", so the running number gives both
    // group and kind. Number 5 is group 2 and odd: "GD" at 2 * 237.62 + 135.2, about 610.45.
    for (const auto& t : cup.recorder.textsAt(kY)) {
        const int g = headers / 2;
        EXPECT_DOUBLE_EQ(t.x, g * kC + (headers % 2 ? 135.2 : 72)) << t.text;
        EXPECT_EQ(t.text, headers % 2 ? "GD" : "Pts");
        EXPECT_EQ(t.style.colors[0], kBlack);
        EXPECT_EQ(t.font, "font8");
        ++headers;
    }
    // Eight groups with two headers each. The count also catches an empty list, for which the loop
    // would check nothing.
    EXPECT_EQ(headers, 16);
    // Flags stand 30 units into their column at the row's drawn position.
    const auto flag = cup.recorder.image(p.menusprite["Cameroon"]);
    ASSERT_TRUE(flag);
    EXPECT_DOUBLE_EQ(flag->x, 30);
    EXPECT_DOUBLE_EQ(flag->y, p.grouprank[0]["Cameroon"]);
    // The band is found by its grey, as the first box of that colour in drawing order. It runs
    // from 1080 * 10.3 / 12 = 927 to 929.7, a strip 2.7 units high.
    const auto band =
        *std::find_if(cup.recorder.boxes.begin(), cup.recorder.boxes.end(),
                      [](const auto& b) { return b.colors[0] == Color::hex(0x808080); });
    EXPECT_DOUBLE_EQ(band.rect.left, 0);
    EXPECT_DOUBLE_EQ(band.rect.right, kW);
    EXPECT_DOUBLE_EQ(band.rect.top, kH * 10.3 / 12);
    EXPECT_DOUBLE_EQ(band.rect.bottom, kH * 10.33 / 12);
    EXPECT_EQ(band.colors[0], Color::hex(0x808080));
    EXPECT_DOUBLE_EQ(band.alpha, 0.6);
    // The band parts the second and third rows.
    EXPECT_GT(band.rect.top, Planner::rowPosition(kH, 1));
    EXPECT_LT(band.rect.bottom, Planner::rowPosition(kH, 2));
}

// Brazil and Croatia open the cup, so entering with Croatia as the human leaves their fixture
// next, with Brazil on the left.
TEST(TournamentScreenTest, NextFixtureShowsLabelsPaddlesAndTheirPulse) {
    ScreenCup cup({"Croatia"});
    Planner& p = cup.enter();
    const auto& r = cup.recorder;
    EXPECT_DOUBLE_EQ(r.text("Brazil")->x, kW / 2 - 260);
    EXPECT_DOUBLE_EQ(r.text("Brazil")->y, kH / 2 - 340);
    EXPECT_DOUBLE_EQ(r.text("Croatia")->x, kW / 2 + 190);
    // The fixture block uses playsprite and the tables use menusprite, so each lookup by name
    // finds the intended picture.
    const auto left = r.image(p.playsprite["Brazil"]), right = r.image(p.playsprite["Croatia"]);
    ASSERT_TRUE(left && right);
    EXPECT_DOUBLE_EQ(left->x, kW / 2 - 260);
    EXPECT_DOUBLE_EQ(left->y, kH / 2 - 170);
    EXPECT_DOUBLE_EQ(right->x, kW / 2 + 190);
    EXPECT_DOUBLE_EQ(left->style.xscale, 1);
    EXPECT_DOUBLE_EQ(r.image("vssprite")->x, kW / 2 - 35);
    EXPECT_DOUBLE_EQ(r.image("vssprite")->y, kH / 2 - 170);

    // The two flags of the fixture pulse in their tables; the others stay at 1.
    p.msize["Brazil"] = p.msize["Croatia"] = 1.2;
    // Mexico gets a size other than 1 on purpose: it must still be drawn at 1, as it is not in the
    // next fixture.
    p.msize["Mexico"] = 1.3;
    cup.frames(1);
    // Taken after the frame, so the comparison holds even if the frame itself moves the pulse on.
    const double pulse = p.msize["Brazil"];
    EXPECT_DOUBLE_EQ(r.image(p.menusprite["Brazil"])->style.xscale, pulse);
    EXPECT_DOUBLE_EQ(r.image(p.menusprite["Croatia"])->style.yscale, pulse);
    EXPECT_DOUBLE_EQ(r.image(p.menusprite["Mexico"])->style.xscale, 1);
}

// With two players the block shows their names in place of the nations, so "Brazil" must not
// appear as a text anywhere in the main view.
TEST(TournamentScreenTest, SeveralPlayersAreNamedInTheFixtureBlock) {
    ScreenCup cup({"Brazil", "Croatia"});
    cup.g().playerteams = {{"Brazil", "Ann"}, {"Croatia", "Bo"}};
    cup.enter();
    EXPECT_TRUE(cup.recorder.text("Ann"));
    EXPECT_TRUE(cup.recorder.text("Bo"));
    EXPECT_FALSE(cup.recorder.text("Brazil"));

    // One player alone is shown by the nation's name.
    ScreenCup single({"Brazil"});
    single.g().playerteams = {{"Brazil", "Ann"}};
    single.enter();
    EXPECT_TRUE(single.recorder.text("Brazil"));
    EXPECT_FALSE(single.recorder.text("Ann"));
}

}  // namespace
}  // namespace aircup
