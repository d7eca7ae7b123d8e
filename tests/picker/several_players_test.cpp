#include <gtest/gtest.h>

#include "picker_fixture.hpp"

namespace aircup {
namespace {

using testing::Picker;

// The picker in several-player mode with the first-use hint already dealt with.
struct SeveralPlayers : Picker {
    SeveralPlayers() {
        store("WC", "mult", 1);
        store("tutorial", "gotm", 1);
        open();
    }
    // Centres the nation `steps` places to the right and taps it; the prompt is then up.
    void tapNation(int steps) {
        for (ObjectPicker* e : carousel())
            e->x -= steps * carouselPeriod(*t.game) / kCarouselEntities;
        t.frames(1);
        tapCentre();
    }
    void answer(std::optional<std::string> text) {
        ASSERT_NE(t.game->modal(), nullptr);
        ASSERT_EQ(t.game->modal()->kind, Modal::Kind::Prompt);
        t.game->answerModal(std::move(text));
    }
    void pressPick() {
        down(at("pickbutton"));
        t.frames(1);
        up();
        t.frames(1);
    }
};

TEST(SeveralPlayersTest, EachPlayerTapsANationAndNamesThemselvesThenTheCupStarts) {
    SeveralPlayers p;
    ASSERT_FALSE(p.toggle().hintShowing());
    p.tapNation(0);
    ASSERT_NE(p.t.game->modal(), nullptr);
    EXPECT_EQ(p.t.game->modal()->title, "What is your player name?");
    EXPECT_EQ(p.t.game->modal()->message, "Max 12 Characters");
    p.t.frames(5);  // the game holds while the prompt is up
    EXPECT_NE(p.t.game->modal(), nullptr);
    p.answer("Twentycharactername!");
    EXPECT_EQ(p.g().playerteams.at("Belgium"), "Twentycharac");
    EXPECT_EQ(p.g().playnumb, 2);

    // One player is not enough to start.
    p.pressPick();
    EXPECT_EQ(p.t.game->screen(), "wcpick");
    EXPECT_EQ(p.g().playnumb, 2);

    // The same name again is fine; the same nation is not.
    p.tapNation(0);
    EXPECT_EQ(p.t.game->modal(), nullptr);
    p.tapNation(2);
    p.answer("Twentycharac");
    p.tapNation(1);
    p.answer("Third");
    EXPECT_EQ(p.g().playerlist, (std::vector<std::string>{"Belgium", "Brazil", "Cameroon"}));
    EXPECT_EQ(p.g().playnumb, 4);
    p.pressPick();
    EXPECT_EQ(p.g().playnumb, 3);
    EXPECT_EQ(p.t.game->screen(), "wcmain");
    // Several players write neither the last pick nor a tournament started.
    EXPECT_EQ(p.stored("lastc", "mid"), -1);
    EXPECT_EQ(p.stored("statistic", "tournamentssplayed"), -1);
}

TEST(SeveralPlayersTest, AnEmptyOrCancelledNameRegistersNobody) {
    for (const std::optional<std::string>& answer :
         {std::optional<std::string>(""), std::optional<std::string>()}) {
        SeveralPlayers p;
        p.tapNation(0);
        p.answer(answer);
        ASSERT_NE(p.t.game->modal(), nullptr);
        EXPECT_EQ(p.t.game->modal()->kind, Modal::Kind::Message);
        p.t.game->answerModal(std::nullopt);
        EXPECT_EQ(p.t.game->messages(),
                  std::vector<std::string>{"You must enter something\nPlayer not registered"});
        EXPECT_TRUE(p.g().playerlist.empty());
        EXPECT_TRUE(p.g().canpick.empty());
        EXPECT_EQ(p.g().playnumb, 1);
        // The nation is still free.
        p.tapCentre();
        p.answer("Ann");
        EXPECT_EQ(p.g().playerlist, std::vector<std::string>{"Belgium"});
    }
}

TEST(SeveralPlayersTest, PickButtonIsGreyUntilTwoPlayersAreRegistered) {
    SeveralPlayers p;
    const Entity* pick = p.t.game->findType("pickbutton");
    p.t.frames(1);
    EXPECT_EQ(pick->tint, Color::hex(0x808080));
    p.tapNation(0);
    p.answer("Ann");
    p.t.frames(1);
    EXPECT_EQ(pick->tint, Color::hex(0x808080));
    p.tapNation(1);
    p.answer("Bob");
    p.t.frames(1);
    EXPECT_EQ(pick->tint, kWhite);
}

}  // namespace
}  // namespace aircup
