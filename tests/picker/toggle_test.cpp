/*
 * Checks the switch between one and several players: its image, tint and sound, the hint it brings
 * up, and when it stops switching. The mode lives in the globals as mult, while gotm in the store
 * remembers that the hint was dismissed. Tests about the switch alone store gotm first, because a
 * showing hint would swallow their taps.
 */
#include <gtest/gtest.h>

#include "picker_fixture.hpp"

namespace aircup {
namespace {

using testing::Picker;

// A full press and release on the toggle, since it switches on the release.
void release(Picker& p) {
    p.tapAt(p.at("toggle_multiplayer"));
}

TEST(ToggleTest, FirstSwitchShowsTheHintThatBlocksThePickerUntilGotIt) {
    Picker p;
    p.open();
    EXPECT_EQ(p.toggle().image, "spr_singleplayer");
    release(p);
    EXPECT_EQ(p.g().mult, 1);
    EXPECT_EQ(p.toggle().image, "spr_multiplayer");
    EXPECT_TRUE(p.toggle().hintShowing());

    // Dragging, tapping a nation and the pick button do nothing; nor does the toggle.
    p.down({900, 700});
    p.t.frames(1);
    p.move({1300, 700});
    p.t.frames(1);
    p.up();
    p.t.frames(1);
    EXPECT_EQ(p.carousel()[0]->hspeed, 0);
    p.tapCentre();
    EXPECT_EQ(p.t.game->modal(), nullptr);
    // With the hint up mult stays 1; a working toggle would have gone back to 0.
    release(p);
    EXPECT_EQ(p.g().mult, 1);
    // A press beside the got-it box does nothing either.
    p.tapAt({1536 + 141, 864});
    EXPECT_TRUE(p.toggle().hintShowing());

    // 139 across is inside the box and 141 is outside, which pins its side edge at about 140 from
    // x 1536.
    p.tapAt({1536 + 139, 864 + 89});
    EXPECT_FALSE(p.toggle().hintShowing());
    EXPECT_EQ(p.stored("tutorial", "gotm"), 1);
    p.tapCentre();
    EXPECT_NE(p.t.game->modal(), nullptr);
}

TEST(ToggleTest, HintNeverReturnsOnceDismissed) {
    Picker p;
    p.store("tutorial", "gotm", 1);
    p.open();
    release(p);
    EXPECT_EQ(p.g().mult, 1);
    EXPECT_FALSE(p.toggle().hintShowing());
}

TEST(ToggleTest, StoredSeveralPlayersOpensWithTheHintShowing) {
    Picker p;
    p.store("WC", "mult", 1);
    p.open();
    EXPECT_EQ(p.toggle().image, "spr_multiplayer");
    EXPECT_TRUE(p.toggle().hintShowing());
}

TEST(ToggleTest, BackToOnePlayerUntilSomeoneRegistersThenLocked) {
    Picker p;
    p.store("tutorial", "gotm", 1);
    p.open();
    release(p);
    release(p);
    EXPECT_EQ(p.g().mult, 0);
    EXPECT_EQ(p.toggle().image, "spr_singleplayer");
    EXPECT_TRUE(p.g().playerlist.empty());
    EXPECT_EQ(p.g().playnumb, 1);

    release(p);
    // Naming a player for the centred nation raises playnumb from 1 to 2, and from then on the
    // toggle keeps its mode.
    p.tapCentre();
    p.t.game->answerModal("Ann");
    release(p);
    EXPECT_EQ(p.g().mult, 1);
    EXPECT_EQ(p.toggle().image, "spr_multiplayer");
    EXPECT_EQ(p.g().playnumb, 2);
}

TEST(ToggleTest, HeldTintAndSoundFollowTheMode) {
    Picker p;
    p.store("tutorial", "gotm", 1);
    p.open();
    // Drops the sounds played on the way to the picker, so the list at the end holds the toggle's
    // alone.
    p.t.audio.played.clear();
    p.down(p.at("toggle_multiplayer"));
    p.t.frames(1);
    EXPECT_EQ(p.toggle().tint, Color::hex(0x00FF00));
    EXPECT_EQ(p.g().mult, 0);  // acts on release
    p.up();
    p.t.frames(2);
    EXPECT_EQ(p.g().mult, 1);
    EXPECT_EQ(p.toggle().tint, kWhite);
    EXPECT_EQ(p.t.audio.played, std::vector<std::string>{"sound_togglestuff"});
}

}  // namespace
}  // namespace aircup
