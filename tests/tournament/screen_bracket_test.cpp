/*
 * Plays cups through ScreenCup and checks the knockout bracket on the tournament screen by looking
 * up flags and score texts in the recorder. expectBracket works out the expected places from the
 * planner's lists, then compares totals, so a stray flag or score fails as well as a missing one.
 * The recorder shows what the latest frame drew, so a test records its results first, runs a frame
 * and checks after that.
 */
#include <gtest/gtest.h>

#include "tournament/screen_fixture.hpp"

namespace aircup {
namespace {

using testing::ScreenCup;
using testing::ScreenRecorder;

constexpr double kW = 1920, kH = 1080;
const double kC = kW / 8.08, kY = kH * 11 / 16;
const double kBronzeY = (kH / 12 + kY - 360) / 2;

// The lists are pointers into the planner's cup, so nothing is copied. Columns is the distance
// between neighbouring pairs in units of kC, and offset centres a pair over the two that feed it:
// the first semi-final at 1.5 lies midway between the quarter-finals at 0.5 and 2.5.
struct Row {
    const std::vector<TeamName>* teams;
    const std::vector<double>* scores;
    double columns, offset, y;
};

// Every flag of the bracket where its row puts it, each score over its flag once the stage's
// score list holds the match, and nothing else on the bracket's rows.
void expectBracket(const ScreenCup& cup, const Planner& p) {
    const ScreenRecorder& r = cup.recorder;
    // In the group stage the loops add nothing, so the totals at the end demand an empty bracket.
    const bool knockout = cup.g().lowestplayed == 3;
    const Row rows[] = {{&p.cup.roundofsixteen, &p.cup.roundofsixteenscores, 1, 0, kY - 60},
                        {&p.cup.qfinals, &p.cup.qfinalsscores, 2, 0.5, kY - 160},
                        {&p.cup.sfinals, &p.cup.sfinalsscores, 4, 1.5, kY - 360}};
    std::size_t flags = 0, scores = 0;
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < row.teams->size() && knockout; ++i) {
            // Integer division gives both nations of a match the same column. Quarter-finalist 3
            // is the second of pair 1: (1 * 2 + 0.5) * kC + 60 + 60, about 714.
            const double x = ((i / 2) * row.columns + row.offset) * kC + 60 + (i % 2) * 60;
            EXPECT_TRUE(r.imageAt(p.menusprite[(*row.teams)[i]], x, row.y)) << i << " " << row.y;
            const auto score = r.textAt(x, row.y - 50);
            EXPECT_EQ(bool(score), i < row.scores->size()) << i << " " << row.y;
            if (score) {
                EXPECT_EQ(score->text, std::to_string(int((*row.scores)[i])));
            }
        }
        if (knockout) flags += row.teams->size();
        if (knockout) scores += row.scores->size();
    }
    for (std::size_t i = 0; i < p.cup.finals.size() && knockout; ++i) {
        const double x = kW / 2 - 60 + 60 * i;
        EXPECT_TRUE(r.imageAt(p.menusprite[p.cup.finals[i]], x, kH / 12));
        EXPECT_EQ(bool(r.textAt(x, kH / 12 - 50)), p.cup.finished());
    }
    if (knockout) flags += p.cup.finals.size();
    if (knockout && p.cup.finished()) scores += p.cup.finalsscores.size();
    // The two goal counts are the sign that the match was played, so 0:0 reads as undecided.
    const bool bronzeDecided = p.cup.bronze1score + p.cup.bronze2score > 0;
    int i = 0;
    for (TeamName t : {p.cup.bronze1t, p.cup.bronze2t}) {
        // The step to the next place comes before the empty check, so the second nation keeps its
        // place when the first is still unknown.
        const double x = 0.8 * kW + 60 * i++;
        if (t.empty() || !knockout) continue;
        EXPECT_TRUE(r.imageAt(p.menusprite[t], x, kBronzeY));
        EXPECT_EQ(bool(r.textAt(x, kBronzeY - 50)), bronzeDecided);
        ++flags;
        if (bronzeDecided) ++scores;
    }

    // The table flags are the rest; the bracket's scores are the only font8 texts at those rows.
    std::size_t tableFlags = 0;
    for (const auto& img : r.images)
        if (img.pass == 0 && img.name.rfind("flag_", 0) == 0 && img.y > kY) ++tableFlags;
    std::size_t allFlags = 0;
    for (const auto& img : r.images)
        if (img.pass == 0 && img.name.rfind("flag_", 0) == 0) ++allFlags;
    EXPECT_EQ(tableFlags, 32u);
    EXPECT_EQ(allFlags - tableFlags, flags);
    std::size_t bracketScores = 0;
    // Each height is a flag row's own, less the 50 units that a score stands above its flag.
    for (const double y : {kY - 110, kY - 210, kY - 410, kH / 12 - 50, kBronzeY - 50})
        bracketScores += r.textsAt(y).size();
    EXPECT_EQ(bracketScores, scores);
}

TEST(TournamentBracketTest, GrowsWithEveryResultOfAChampionsRun) {
    ScreenCup cup({"Germany"});
    const Planner& p = cup.enter();
    int matches = 0;
    while (!p.cup.finished()) {
        // Bounds the loop, so a cup that never finishes fails here instead of hanging.
        ASSERT_LT(++matches, 10);
        const bool humanFirst = p.cup.nextFirst() == TeamName("Germany");
        cup.recordHead(humanFirst ? 2 : 0, humanFirst ? 0 : 2);
        cup.frames(1);
        SCOPED_TRACE(matches);
        expectBracket(cup, p);
    }
    // Three group matches, then the round of sixteen, quarter-final, semi-final and final.
    EXPECT_EQ(matches, 7);
    EXPECT_EQ(cup.g().winnerteam, "Germany");
}

TEST(TournamentBracketTest, SemiFinalLoserSeesTheFinalistsWithoutScoresAndNoPulse) {
    ScreenCup cup({"Brazil"});
    Planner& p = cup.enter();
    cup.atStage({"Brazil", "Spain", "Germany", "Chile"}, 5);
    cup.recordHead(1, 2);
    ASSERT_TRUE(p.cup.bronzePending());
    ASSERT_TRUE(p.cup.finalDecided());
    // A size other than 1 makes the check below meaningful: a flag still drawn with its pulse
    // would show 1.3.
    p.msize["Brazil"] = p.msize[p.cup.bronze2t] = 1.3;
    cup.frames(1);
    expectBracket(cup, p);
    // The final is decided, so no flag pulses, the bronze pair's included.
    for (const auto& img : cup.recorder.images)
        if (img.name.rfind("flag_", 0) == 0) {
            EXPECT_DOUBLE_EQ(img.style.xscale, 1) << img.name;
        }
    // The bronze fixture takes the middle, with the forfeit button for the single player.
    EXPECT_TRUE(cup.recorder.text("Brazil"));
    EXPECT_TRUE(cup.recorder.text(p.cup.bronze2t.str()));
    EXPECT_TRUE(cup.recorder.image("spr_ff"));
}

TEST(TournamentBracketTest, PendingBronzeBeforeTheFinalPulsesTheBronzePair) {
    ScreenCup cup({"Brazil", "Chile"});
    Planner& p = cup.enter();
    cup.atStage({"Brazil", "Spain", "Chile", "Germany"}, 5);
    cup.recordHead(0, 1);  // Brazil loses the first semi-final
    cup.recordHead(2, 1);  // Chile wins the second: the final waits for the bronze match
    ASSERT_TRUE(p.cup.bronzePending());
    ASSERT_FALSE(p.cup.finalDecided());
    p.msize["Brazil"] = p.msize["Germany"] = 1.2;
    cup.frames(1);
    // Read after the frame, so the flags are compared with the size the frame left behind rather
    // than with the 1.2 set above.
    const double pulse = p.msize["Brazil"];
    EXPECT_NE(pulse, 1);
    EXPECT_DOUBLE_EQ(cup.recorder.imageAt(p.menusprite["Brazil"], 0.8 * kW, kBronzeY)->style.xscale,
                     pulse);
    EXPECT_DOUBLE_EQ(
        cup.recorder.imageAt(p.menusprite["Germany"], 0.8 * kW + 60, kBronzeY)->style.yscale,
        pulse);
    // Two players: no forfeit.
    EXPECT_FALSE(cup.recorder.image("spr_ff"));
    EXPECT_FALSE(cup.recorder.textAt(kW / 2 - 60, kH / 12 - 50));
}

}  // namespace
}  // namespace aircup
