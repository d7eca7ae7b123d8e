/*
 * Tests the play time text and the Optioncase panel, which is spawned at (100, 200) in a whole
 * game; coordinates are mostly written as that corner plus an offset. Presses go through the
 * game's touch input, while drawing goes straight into a RecordingDraw. The pages are then checked
 * row by row through at(), or by name prefix through named().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "achievements/stats.hpp"
#include "shell/globals.hpp"
#include "support/null_renderer.hpp"
#include "support/touch.hpp"

namespace aircup {
namespace {

using testing::TestGame;

TEST(PlayTimeTest, SecondsMinutesAndHoursAtTheirBoundaries) {
    // The input is in hundredths of a second and partial units are dropped, so 99 gives 0 sec.
    // Both upper limits are inclusive: 12000 is still 120 sec and 12001 turns to minutes, just as
    // 720000 is still 120 min and 720001 turns to hours.
    const std::vector<std::pair<double, std::string>> cases{
        {0, "0 sec"},        {99, "0 sec"},       {12000, "120 sec"},  {12001, "2 min"},
        {720000, "120 min"}, {720001, "2 hours"}, {1080000, "3 hours"}};
    for (const auto& [hundredths, text] : cases)
        EXPECT_EQ(playTimeText(hundredths), text) << hundredths;
}

// Remembers what was drawn, in order.
struct RecordingDraw final : testing::NullRenderer {
    struct Call {
        std::string what;  // an image's name or a text
        double x, y;
    };
    std::vector<Call> calls;
    void image(std::string_view name, double x, double y, const ImageStyle&) override {
        calls.push_back({std::string(name), x, y});
    }
    // Recorded exactly like a plain image, so the tests cannot tell which of the two calls drew a
    // name.
    void shiny(std::string_view name, double x, double y, double, const ImageStyle&) override {
        calls.push_back({std::string(name), x, y});
    }
    void text(std::string_view, double x, double y, std::string_view t, const TextStyle&) override {
        calls.push_back({std::string(t), x, y});
    }

    // Collects one row in draw order, since a label and its value or tick share the same y. The
    // comparison is exact, so the expected y must match to the last digit.
    std::vector<std::string> at(double y) const {
        std::vector<std::string> out;
        for (const Call& c : calls)
            if (c.y == y) out.push_back(c.what);
        return out;
    }
    // Appends the x position cut to a whole number, as in "spr_highlight@100". Texts are searched
    // too, so the prefix has to be one that no text on the page starts with.
    std::vector<std::string> named(std::string_view prefix) const {
        std::vector<std::string> out;
        for (const Call& c : calls)
            if (c.what.starts_with(prefix)) out.push_back(c.what + "@" + std::to_string(int(c.x)));
        return out;
    }
};

struct Panel {
    Panel() : t({.wholeGame = true}) {
        t.game->start();
        panel = &t.game->spawn<Optioncase>(100, 200);
    }
    // Draws the panel alone, without running a frame, so globals set just before are what the page
    // shows and nothing else on the screen is recorded.
    RecordingDraw drawn() {
        RecordingDraw d;
        panel->draw(*t.game, d);
        return d;
    }
    void press(double px, double py) { testing::tap(t, {px, py}); }
    TestGame t;
    Optioncase* panel;
};

// The bands lie between the x offsets -10, 110, 230 and 390, and between the y offsets -48 and 10,
// with the limits themselves excluded. Offset 111 is therefore in the achievements tab, while 110
// belongs to neither neighbour and gives 0.
TEST(StatsPanelTest, TabBandsSelectAndTheirBoundariesSelectNothing) {
    Panel p;
    const Optioncase& o = *p.panel;
    EXPECT_EQ(o.tabAt({100 + 50, 200 - 20}), Optioncase::kStatistics);
    EXPECT_EQ(o.tabAt({100 + 111, 200 - 20}), Optioncase::kAchievements);
    EXPECT_EQ(o.tabAt({100 + 389, 200 + 9}), Optioncase::kCredits);
    for (const Vec2 edge : {Vec2{100 + 110, 190}, Vec2{100 + 230, 190}, Vec2{100 - 10, 190},
                            Vec2{100 + 390, 190}, Vec2{150, 200 - 48}, Vec2{150, 200 + 10}})
        EXPECT_EQ(o.tabAt(edge), 0) << edge.x << "," << edge.y;
}

TEST(StatsPanelTest, PressSwitchesTheTabWithTheToggleSoundOnlyOnAChange) {
    Panel p;
    EXPECT_EQ(p.panel->highlight(), Optioncase::kStatistics);
    p.press(100 + 300, 190);
    EXPECT_EQ(p.panel->highlight(), Optioncase::kCredits);
    EXPECT_EQ(p.t.audio.played, std::vector<std::string>{"sound_togglestuff"});
    p.press(100 + 300, 190);
    p.press(100 + 230, 190);  // on a boundary
    EXPECT_EQ(p.panel->highlight(), Optioncase::kCredits);
    EXPECT_EQ(p.t.audio.played.size(), 1u);
    // Mute silences the sound but must not stop the switch: the tab changes below while the count
    // of played sounds stays at 1.
    globals(*p.t.game).mute = 1;
    p.press(100 + 150, 190);
    EXPECT_EQ(p.panel->highlight(), Optioncase::kAchievements);
    EXPECT_EQ(p.t.audio.played.size(), 1u);
}

TEST(StatsPanelTest, StatisticsPageShowsTheCountersAndThePlayTime) {
    Panel p;
    Globals& g = globals(*p.t.game);
    g.goalsscored = 17;
    g.tournamentsplayed = 3;
    g.playtime = 12001;
    const RecordingDraw d = p.drawn();
    EXPECT_EQ(d.at(200 + 26), (std::vector<std::string>{"Goals scored", "17"}));
    EXPECT_EQ(d.at(200 + 216), (std::vector<std::string>{"Tournaments played", "3"}));
    EXPECT_EQ(d.at(200 + 292), (std::vector<std::string>{"Time played", "2 min"}));
    // The selected tab comes last, on top of the others.
    EXPECT_EQ(d.named("spr_"),
              (std::vector<std::string>{"spr_not_highlight@340", "spr_not_highlight@220",
                                        "spr_highlight@100"}));
}

TEST(StatsPanelTest, AchievementsPageTicksAndCountsHiddenOutOfTheRealTotal) {
    Panel p;
    Globals& g = globals(*p.t.game);
    p.press(100 + 150, 190);
    // One win short of the limit, so the box stays empty; the redraw with 50 wins below shows that
    // the limit itself counts.
    g.gameswon = 49;
    g.wonamedal = 1;
    g.hiddenachievements = 21;
    RecordingDraw d = p.drawn();
    EXPECT_EQ(d.at(200 + 26), (std::vector<std::string>{"Win a medal", "spr_checked_1"}));
    EXPECT_EQ(d.at(200 + 140), (std::vector<std::string>{"Win 50 matches", "spr_checked"}));
    EXPECT_EQ(d.at(200 + 292), (std::vector<std::string>{"Hidden achievements earned", "21/21"}));
    // Index 2 is the last of the three tabs drawn, ahead of the tick boxes, whose names also start
    // with "spr_".
    EXPECT_EQ(d.named("spr_").at(2), "spr_highlight@220");
    g.gameswon = 50;
    d = p.drawn();
    EXPECT_EQ(d.at(200 + 140), (std::vector<std::string>{"Win 50 matches", "spr_checked_1"}));
}

TEST(StatsPanelTest, CreditsPageNamesTheRoles) {
    Panel p;
    p.press(100 + 300, 190);
    const RecordingDraw d = p.drawn();
    EXPECT_EQ(d.at(200 + 32), std::vector<std::string>{"Game design"});
    EXPECT_EQ(d.at(200 + 112), std::vector<std::string>{"Programmer"});
    EXPECT_EQ(d.at(200 + 192), std::vector<std::string>{"Sound effects"});
    // Checks only that this row holds a single entry, not what it says.
    EXPECT_EQ(d.at(200 + 256).size(), 1u);
}

}  // namespace
}  // namespace aircup
