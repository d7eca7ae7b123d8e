/*
 * The first tests call the settings rules as plain functions, from a value to the next value or
 * label. The others drive the real screens by touch and key through the SettingsScreen helper: a
 * press changes the globals at once, leaving the screen writes them to the store, and the menu's
 * entry reads them back. Sounds are judged from the list that the test audio keeps, which some
 * tests clear first. The last tests cover the menu buttons, which act on release and not on press.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "shell/globals.hpp"
#include "shell/settings.hpp"
#include "support/touch.hpp"

namespace aircup {
namespace {

using testing::TestGame;

TEST(SettingsRulesTest, MatchLengthCyclesBackToTwentyFiveWithItsLabels) {
    // The eight steps go up to 300, drop to 15 and end on the 25 they began with.
    const std::vector<std::pair<double, std::string>> expected{
        {30, "30 sec"}, {45, "45 sec"}, {60, "1 min"},  {120, "2 min"},
        {300, "5 min"}, {15, "15 sec"}, {20, "20 sec"}, {25, "25 sec"}};
    double playsec = 25;
    for (const auto& [value, label] : expected) {
        // Each result is the next input, so one wrong step shows in all that follow.
        playsec = nextMatchLength(playsec);
        EXPECT_EQ(playsec, value);
        EXPECT_EQ(matchLengthNumber(playsec) + std::string(matchLengthUnit(playsec)), label);
    }
    // 5 and 10 lead into the cycle but are not part of it: after 300 comes 15, so the button
    // cannot bring them back.
    EXPECT_EQ(nextMatchLength(5), 10);
    EXPECT_EQ(nextMatchLength(10), 15);
    EXPECT_EQ(nextMatchLength(17), 17);  // off the cycle: stays
}

TEST(SettingsRulesTest, DifficultyGoesRoundFromNormalToNormal) {
    // Steps of 0.5 that fall from 5 to 0. Normal covers three values, 2, 2.5 and 3, while the
    // other names cover two each.
    const std::vector<std::pair<double, std::string>> expected{
        {3, "Normal"}, {3.5, "Hard"},   {4, "Hard"},       {4.5, "Insane"},
        {5, "Insane"}, {0, "Beginner"}, {0.5, "Beginner"}, {1, "Easy"},
        {1.5, "Easy"}, {2, "Normal"},   {2.5, "Normal"}};
    double dif = 2.5;
    for (const auto& [value, name] : expected) {
        dif = nextDifficulty(dif);
        // Exact comparison works because halves have an exact form as doubles.
        EXPECT_EQ(dif, value);
        EXPECT_EQ(difficultyName(dif), name);
    }
    // A value between the steps or above the range comes back unchanged, not rounded or clamped.
    EXPECT_EQ(nextDifficulty(2.3), 2.3);
    EXPECT_EQ(nextDifficulty(7), 7);
}

TEST(SettingsRulesTest, StarsShowTwiceTheDifficultyInHalves) {
    // Draws the five places as text: F for a full star, H for a half, a dot for any other image
    // name.
    auto row = [](double dif) {
        std::string out;
        for (int k = 0; k < 5; ++k) {
            // starImage takes the difficulty times 200. 2.5 goes in as 500 and shows five halves,
            // which is two full stars and a half one.
            const std::string_view s = starImage(dif * 200, k);
            out += s == "star" ? 'F' : s == "halfstar" ? 'H' : '.';
        }
        return out;
    };
    EXPECT_EQ(row(2.5), "FFH..");
    EXPECT_EQ(row(5), "FFFFF");
    EXPECT_EQ(row(0), ".....");
    EXPECT_EQ(row(0.5), "H....");
}

TEST(SettingsRulesTest, OtherLabels) {
    EXPECT_EQ(nextRandomGroups(1), 0);
    EXPECT_EQ(nextRandomGroups(0), 1);
    // Any value but 1 counts as off here, so 7 turns to 1 and not to 0.
    EXPECT_EQ(nextRandomGroups(7), 1);
    EXPECT_EQ(nextMute(1), 0);
    EXPECT_EQ(nextMute(0), 1);
    EXPECT_EQ(resolutionLines(1, false)[0], "Lower resolution");
    EXPECT_EQ(resolutionLines(2, false)[1], "Good performance");
    // The second argument selects the refusal text in place of the label for the setting.
    EXPECT_EQ(resolutionLines(1, true)[0], "High resolution not");
    EXPECT_EQ(resolutionLines(1, true)[1], "supported by device");
}

// The settings screen with a hit area on every control.
struct SettingsScreen {
    explicit SettingsScreen(Vec2 display = {1920, 1080})
        : t({.display = display, .wholeGame = true}) {
        // The last two names belong to the main menu, which the MenuButtonsTest cases reach
        // through this same helper.
        for (const char* name :
             {"playduration", "difficultybutton", "randomgroupsbutton", "resolutionbutton",
              "soundbutton", "settingsback", "playbutton", "settingsbutton"})
            testing::addBox(t.assets, name);
    }
    // Returns void because the ASSERT macros need it. A failure leaves only this method, and the
    // calling test goes on.
    void open() {
        t.game->start();
        t.game->gotoScreen("wcsettings");
        // The change of screen is only asked for above; it takes a frame to happen.
        t.frames(1);
        ASSERT_EQ(t.game->screen(), "wcsettings");
    }
    // A press on the control, in display pixels (the screen is 1920 x 1080 units).
    void press(const std::string& type) {
        const Entity* e = t.game->findType(type);
        ASSERT_NE(e, nullptr);
        const Letterbox lb = t.game->letterbox();
        // Touches are given in display pixels, so the unit position is scaled and then shifted. On
        // 1280 x 800 the scale is 2/3 and the top margin (800 - 720) / 2 = 40, which puts the unit
        // point (960, 540) at (640, 400).
        testing::tap(t, {lb.offset.x + e->x * lb.scale, lb.offset.y + e->y * lb.scale});
    }
    // The fallback of -1 is no valid setting, so it tells a key that was never written from a
    // stored 0.
    double stored(const char* key) {
        StoreAccess s(*t.store);
        return s->read("WC", key, -1);
    }
    Globals& g() { return globals(*t.game); }
    TestGame t;
};

TEST(SettingsScreenTest, ControlsActOnPressWithTheToggleSound) {
    SettingsScreen s;
    s.open();
    s.press("playduration");
    s.press("difficultybutton");
    s.press("randomgroupsbutton");
    EXPECT_EQ(s.g().playsec, 30);
    EXPECT_EQ(s.g().dif, 3);
    EXPECT_EQ(s.g().rando, 1);
    EXPECT_EQ(std::count(s.t.audio.played.begin(), s.t.audio.played.end(), "sound_togglestuff"), 3);

    // Acting on press: the value changes while the touch is still down.
    const Entity* sound = s.t.game->findType("soundbutton");
    // Unit coordinates serve as pixels here, since the default display has the size of the screen.
    testing::touchDown(s.t, {sound->x, sound->y});
    s.t.frames(1);
    EXPECT_EQ(s.g().mute, 1);
    EXPECT_EQ(sound->tint, kSettingsHeldTint);
    testing::touchUp(s.t);
    s.t.frames(2);
    EXPECT_EQ(sound->tint, kWhite);
}

TEST(SettingsScreenTest, TurningSoundOnPlaysTheToggleAndTurningItOffIsSilent) {
    SettingsScreen s;
    s.open();
    // Drops whatever opening the screen has played, so that only the presses below count.
    s.t.audio.played.clear();
    s.press("soundbutton");
    EXPECT_EQ(s.g().mute, 1);
    EXPECT_TRUE(s.t.audio.played.empty());
    s.press("soundbutton");
    EXPECT_EQ(s.g().mute, 0);
    // Comparing the whole list shows that exactly one sound was played over both presses.
    EXPECT_EQ(s.t.audio.played, std::vector<std::string>{"sound_togglestuff"});
    // Muted, the other controls act without a sound.
    s.press("soundbutton");
    // The sound from turning the sound back on is still in the list and would hide the result.
    s.t.audio.played.clear();
    s.press("playduration");
    EXPECT_EQ(s.g().playsec, 30);
    EXPECT_TRUE(s.t.audio.played.empty());
}

TEST(SettingsScreenTest, HigherResolutionIsRefusedOnA1280Display) {
    SettingsScreen s({1280, 800});
    s.open();
    // A 1280 display starts in the lower resolution, so the press asks for the higher one.
    ASSERT_EQ(s.g().res, 1);
    s.press("resolutionbutton");
    auto* button = dynamic_cast<Resolutionbutton*>(s.t.game->findType("resolutionbutton"));
    EXPECT_EQ(s.g().res, 1);
    EXPECT_EQ(s.g().playwidth, 1280);
    EXPECT_TRUE(button->refusing());
    EXPECT_EQ(s.t.audio.played.back(), "sound_cant");
    // The tap took two frames; the label shows in the 80 frames from the press on.
    s.t.frames(78);
    EXPECT_TRUE(button->refusing());
    s.t.frames(1);
    EXPECT_FALSE(button->refusing());

    // A new refusal restarts the 80 frames.
    s.press("resolutionbutton");
    s.t.frames(40);
    s.press("resolutionbutton");
    // Counted from the second press this is frame 72, still inside the 80. Counted from the first
    // it would be 2 + 40 + 2 + 70 = 114, long past the end.
    s.t.frames(70);
    EXPECT_TRUE(button->refusing());
}

TEST(SettingsScreenTest, ResolutionSwitchesTheLayoutAtOnceOnAWideDisplay) {
    SettingsScreen s;
    s.open();
    ASSERT_EQ(s.g().res, 2);
    s.press("resolutionbutton");
    EXPECT_EQ(s.g().res, 1);
    EXPECT_EQ(s.g().playwidth, 1280);
    // The canvas has to follow the play width in the same step, with 1280 * 9 / 16 = 720 for its
    // height.
    EXPECT_EQ(s.g().canvaswidth, 1280);
    EXPECT_EQ(s.g().canvasheight, 720);
    s.press("resolutionbutton");
    EXPECT_EQ(s.g().res, 2);
    EXPECT_EQ(s.g().playwidth, 1920);
    EXPECT_EQ(s.t.audio.played.back(), "sound_togglestuff");
}

TEST(SettingsScreenTest, LeavingByTheBackKeySavesAllFiveSettings) {
    SettingsScreen s({1280, 800});
    s.open();
    s.press("playduration");
    s.press("difficultybutton");
    EXPECT_EQ(s.stored("playsec"), -1);  // nothing reaches the file before the screen ends
    testing::pressKey(s.t, Key::Back);
    s.t.frames(1);
    EXPECT_EQ(s.t.game->screen(), "wcmainmenu");
    // Only playsec and dif were changed. The other settings are written as well, because the store
    // could be read at the start and the values on show are the real ones.
    EXPECT_EQ(s.stored("playsec"), 30);
    EXPECT_EQ(s.stored("dif"), 3);
    EXPECT_EQ(s.stored("rando"), 0);
    EXPECT_EQ(s.stored("res"), 1);  // start-up turned the stored 0 into 1 on this display
    EXPECT_EQ(s.stored("mute"), 0);
    EXPECT_EQ(s.stored("mult"), -1);  // only ever read
    // The menu's entry read them back.
    EXPECT_EQ(s.g().playsec, 30);
}

// Before the store could read the file, the settings on show are defaults: leaving writes only
// what the player changed, and the settings left alone keep the file's values, in the file and
// in the game alike.
TEST(SettingsScreenTest, LeavingBeforeTheFileCouldBeReadWritesOnlyTheChange) {
    SettingsScreen s;
    std::ofstream(s.t.dir / "gameinfo.ini")
        << "[WC]\nplaysec = 5\ndif = 4\nrando = 1\nres = 1\nmute = 1\n";
    FolderLock other(s.t.dir / "aircup.lock");
    // The lock has to be taken before open(), which starts the game and would otherwise read the
    // file.
    ASSERT_TRUE(other.acquire(std::chrono::milliseconds(0)));
    s.open();
    // The press below must step on from the default on show, 2.5 to 3, and not from the file's 4,
    // which would give 4.5.
    ASSERT_EQ(s.g().dif, 2.5);
    s.press("difficultybutton");
    // Freed before the screen is left, so that the save on leaving can reach the file.
    other.release();
    testing::pressKey(s.t, Key::Back);
    s.t.frames(1);
    EXPECT_EQ(s.t.game->screen(), "wcmainmenu");
    for (const auto& [key, value] : std::vector<std::pair<const char*, double>>{
             {"playsec", 5}, {"dif", 3}, {"rando", 1}, {"res", 1}, {"mute", 1}})
        EXPECT_EQ(s.stored(key), value) << key;
    EXPECT_EQ(s.g().playsec, 5);
    EXPECT_EQ(s.g().dif, 3);
    // The file's res of 1 now sets the layout, although the display is wide enough for 1920.
    EXPECT_EQ(s.g().playwidth, 1280);
}

TEST(SettingsScreenTest, BackButtonActsOnReleaseAndSavesTheSame) {
    SettingsScreen s;
    s.open();
    s.press("randomgroupsbutton");
    const Entity* back = s.t.game->findType("settingsback");
    testing::touchDown(s.t, {back->x + 300, back->y});  // beside the button
    s.t.frames(1);
    // The touch slides onto the button. Staying on the screen after this shows that arriving there
    // is not enough, and that the release has to follow.
    testing::touchMove(s.t, {back->x, back->y});
    s.t.frames(1);
    EXPECT_EQ(s.t.game->screen(), "wcsettings");
    testing::touchUp(s.t);
    s.t.frames(2);
    EXPECT_EQ(s.t.game->screen(), "wcmainmenu");
    EXPECT_EQ(s.stored("rando"), 1);
    // Saved without having been touched, as the start-up value of a wide display.
    EXPECT_EQ(s.stored("res"), 2);
    EXPECT_EQ(s.t.audio.played.back(), "sound_click");
}

// A menu button shows it is held from the press, and acts on the release.
TEST(MenuButtonsTest, APressHoldsTheButtonAndTheReleaseActs) {
    struct Case {
        const char* button;
        const char* opens;
    };
    // Each button gets a fresh game, because acting on one leaves the menu.
    for (const Case c : {Case{"settingsbutton", "wcsettings"}, Case{"playbutton", "wcpick"}}) {
        SCOPED_TRACE(c.button);
        SettingsScreen s;
        s.t.game->start();
        const Entity* button = s.t.game->findType(c.button);
        testing::touchDown(s.t, {button->x, button->y});
        s.t.frames(1);
        EXPECT_EQ(button->tint, Color::hex(0xFF00FF));
        EXPECT_EQ(s.t.game->screen(), "wcmainmenu");
        testing::touchUp(s.t);
        s.t.frames(1);
        EXPECT_EQ(s.t.game->screen(), c.opens);
    }
}

TEST(MenuButtonsTest, ReleaseOnTheButtonActsWhereverTheTouchWentDown) {
    SettingsScreen s;
    s.t.game->start();
    // The pointer stays good through both parts only because the first one never leaves the menu.
    const Entity* play = s.t.game->findType("playbutton");
    // Down on Play, slid off and released elsewhere: nothing.
    testing::touchDown(s.t, {play->x, play->y});
    s.t.frames(1);
    testing::touchMove(s.t, {play->x + 400, play->y});
    s.t.frames(1);
    // The held colour goes as soon as the touch slides off, before the release.
    EXPECT_EQ(play->tint, kWhite);
    testing::touchUp(s.t);
    s.t.frames(2);
    EXPECT_EQ(s.t.game->screen(), "wcmainmenu");
    EXPECT_TRUE(s.t.audio.played.empty());

    // Down beside Play and released on it: Play, without the click when muted.
    globals(*s.t.game).mute = 1;
    // An unusual value, so that the 1 expected below can only come from Play setting it.
    globals(*s.t.game).playnumb = 5;
    testing::touchDown(s.t, {play->x + 400, play->y});
    s.t.frames(1);
    testing::touchMove(s.t, {play->x, play->y});
    s.t.frames(1);
    testing::touchUp(s.t);
    s.t.frames(1);
    EXPECT_EQ(s.t.game->screen(), "wcpick");
    EXPECT_EQ(s.g().playnumb, 1);
    EXPECT_TRUE(s.t.audio.played.empty());
}

}  // namespace
}  // namespace aircup
