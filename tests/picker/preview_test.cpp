/*
 * Checks the group schedule that the preview is built on, then the preview itself as the game's
 * state dump shows it. The stored last pick decides which nation the carousel opens on, and one
 * frame later the preview has caught up with it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "picker_fixture.hpp"

namespace aircup {
namespace {

using testing::Picker;

TEST(PreviewScheduleTest, OpponentsInMatchdayOrderWithTheNationAlwaysOnTheLeft) {
    const auto schedule = groupSchedule(unshuffledGroups());
    // 32 nations in groups of four play 48 group fixtures, and each takes two neighbouring
    // entries.
    ASSERT_EQ(schedule.size(), 96u);
    EXPECT_EQ(schedule[0], "Brazil");
    EXPECT_EQ(schedule[1], "Croatia");
    EXPECT_EQ(schedule[2], "Mexico");
    EXPECT_EQ(schedule[3], "Cameroon");
    EXPECT_EQ(schedule[4], "Spain");  // group 2's first fixture follows group 1's two
    EXPECT_EQ(opponentsOf(schedule, "Brazil"),
              (std::vector<std::string>{"Croatia", "Mexico", "Cameroon"}));
    // Cameroon stands second in its pair with Mexico, so the lookup has to return the other name
    // of a pair, whichever side the nation is on.
    EXPECT_EQ(opponentsOf(schedule, "Cameroon"),
              (std::vector<std::string>{"Mexico", "Croatia", "Brazil"}));
    EXPECT_EQ(opponentsOf(schedule, "Belgium"),
              (std::vector<std::string>{"Algeria", "Russia", "South Korea"}));
    EXPECT_TRUE(opponentsOf(schedule, "Atlantis").empty());
}

// Finds the preview's entity by its type, or gives a null value when there is none.
nlohmann::json previewDump(Picker& p) {
    const nlohmann::json dump = p.t.game->dump();
    for (const auto& e : dump["entities"])
        if (e["type"] == "planner2") return e;
    return {};
}

TEST(PreviewTest, FollowsTheCarouselAndHidesOpponentsWithRandomGroups) {
    Picker p;
    p.store("lastc", "mid", 5);  // Brazil
    p.open();
    p.t.frames(1);
    nlohmann::json preview = previewDump(p);
    EXPECT_EQ(preview["nation"], "Brazil");
    EXPECT_EQ(preview["opponents"], (std::vector<std::string>{"Croatia", "Mexico", "Cameroon"}));
    EXPECT_EQ(preview["right"].size(), 3u);
    EXPECT_NE(preview["right"][0], "spr_anonymous");
    EXPECT_EQ(globals(*p.t.game).largestplayed, 0);

    // Set while the picker is open, so the preview has to read the setting again rather than keep
    // what it found at the start.
    p.g().rando = 1;
    for (ObjectPicker* e : p.carousel())
        e->x -= carouselPeriod(*p.t.game) / kCarouselEntities;  // Cameroon to the centre
    p.t.frames(1);
    preview = previewDump(p);
    EXPECT_EQ(preview["nation"], "Cameroon");
    EXPECT_EQ(preview["right"], (std::vector<std::string>(3, "spr_anonymous")));
    // The preview's own schedule is never shuffled.
    EXPECT_EQ(preview["mathplanner"][0], "Brazil");
}

TEST(PreviewTest, SmallLayoutLooksTheCentredNationUpTheSameWay) {
    Picker p({1280, 800});
    // Position 6 is Cameroon, one after Brazil's 5.
    p.store("lastc", "mid", 6);
    p.open();
    p.t.frames(1);
    EXPECT_EQ(previewDump(p)["opponents"],
              (std::vector<std::string>{"Mexico", "Croatia", "Brazil"}));
}

}  // namespace
}  // namespace aircup
