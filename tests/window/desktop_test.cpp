// The game as a desktop player meets it: a first start full screen, F11 to a window that fits
// the desktop, the window's size and place kept for the next run, and a game that waits while
// its window is in the background.

#include <gtest/gtest.h>

#include <thread>

#include "window/screens.hpp"
#include "window/walk.hpp"

namespace aircup::xtest {

namespace {

constexpr int kDesktopW = 1280, kDesktopH = 720;

std::string missing() {
    std::string names;
    for (const auto& m : missingTools())
        names += " " + m;
    return names;
}

// Where the pitch shows the ball's kick-off, and a paused game its notice.
shots::Box middleBand(const Walk& w) {
    return {0, w.window().height * 2 / 5, w.window().width, w.window().height * 3 / 5};
}
shots::Box whole(const Walk& w) {
    return {0, 0, w.window().width, w.window().height};
}

// Two looks `gap` apart: the share of the window that changed between them.
double motion(Walk& w, std::chrono::milliseconds gap) {
    const auto a = w.look();
    std::this_thread::sleep_for(gap);
    const auto b = w.look();
    return a && b ? b->changed(*a, whole(w)) : -1;
}

// Whether the match moves, looked at until it does: a busy machine may present no frame between
// two looks.
bool moves(Walk& w) {
    for (const auto end = std::chrono::steady_clock::now() + kScreenTimeout;
         std::chrono::steady_clock::now() < end;)
        if (motion(w, 300ms) > 0.001) return true;
    return false;
}

// A picture whose middle band differs from one taken while the match played by a share within
// (over, under): the Paused notice is over it (more than half), or has gone (less than it was).
Walk::Judge noticeShare(const Walk& w, const shots::Picture& playing, double over, double under) {
    return [&w, &playing, over, under](const shots::Picture& p, std::string* why) {
        const double share = p.changed(playing, middleBand(w));
        *why = "  the middle band changed " + std::to_string(share) + " (wanted over " +
               std::to_string(over) + " and under " + std::to_string(under) + ")\n";
        return share > over && share < under;
    };
}

}  // namespace

TEST(RealWindow, F11LeavesAFullScreenStartForAWindowThatTheNextRunKeeps) {
    if (!missing().empty()) GTEST_SKIP() << "needs" << missing();
    const std::filesystem::path artefacts = artefactDir("desktop");
    const std::filesystem::path data = artefacts.parent_path() / "desktop-data";
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    std::filesystem::create_directories(data);
    {
        Walk w(AIRCUP_BINARY, kDesktopW, kDesktopH, artefacts,
               {.gameChoosesSize = true, .args = {}, .dataDir = data});
        ASSERT_EQ(w.window().width, kDesktopW) << "a first start is full screen";
        ASSERT_TRUE(w.expect("full-screen", "wcmainmenu", kMenu, kScreenTimeout));
        w.key("F11");
        ASSERT_TRUE(w.relocateOnceChanged(kScreenTimeout));
        // About 80 % of the desktop, in its middle: all of it on the screen.
        EXPECT_EQ(w.window().width, kDesktopW * 4 / 5);
        EXPECT_EQ(w.window().height, kDesktopH * 4 / 5);
        EXPECT_EQ(w.window().x, (kDesktopW - w.window().width) / 2);
        EXPECT_EQ(w.window().y, (kDesktopH - w.window().height) / 2);
        ASSERT_TRUE(w.expect("window", "wcmainmenu", kMenu, kScreenTimeout));
        // Back and forth: full screen shows the whole picture again, and so does the window.
        w.key("F11");
        ASSERT_TRUE(w.relocateOnceChanged(kScreenTimeout));
        EXPECT_EQ(w.window().width, kDesktopW);
        ASSERT_TRUE(w.expect("full-screen-again", "wcmainmenu", kMenu, kScreenTimeout));
        w.key("F11");
        // Once the game has left full screen (or its own F11 would undo the player's size), the
        // player makes the window smaller and moves it, then leaves by the Back key.
        ASSERT_TRUE(w.relocateOnceChanged(kScreenTimeout));
        w.display().xdotool({"windowsize", std::to_string(w.window().id), "800", "450",
                             "windowmove", std::to_string(w.window().id), "40", "30"});
        ASSERT_TRUE(w.relocateOnceChanged(kScreenTimeout));
        ASSERT_TRUE(w.expect("resized", "wcmainmenu", kMenu, kScreenTimeout));
        w.focusGame();
        w.key("Escape");
        const auto exit = w.game().wait(10s);
        ASSERT_TRUE(exit && exit->ok());
    }
    Walk again(AIRCUP_BINARY, kDesktopW, kDesktopH, artefacts.string() + "-again",
               {.gameChoosesSize = true, .args = {}, .dataDir = data});
    EXPECT_EQ(again.window().width, 800);
    EXPECT_EQ(again.window().height, 450);
    EXPECT_EQ(again.window().x, 40);
    EXPECT_EQ(again.window().y, 30);
    EXPECT_TRUE(again.expect("remembered", "wcmainmenu", kMenu, kScreenTimeout));
}

TEST(RealWindow, AMatchWaitsWhileTheWindowHasNotTheFocus) {
    if (!missing().empty()) GTEST_SKIP() << "needs" << missing();
    // The pitch's expectations are placed for the 1920 layout.
    Walk w(AIRCUP_BINARY, 1920, 1080, artefactDir("pause"));
    ASSERT_TRUE(w.expect("menu", "wcmainmenu", kMenu, kScreenTimeout));
    w.click("wcmainmenu", kPlayX, kPlayY);
    ASSERT_TRUE(w.expect("picker", "wcpick", kPicker, kScreenTimeout));
    std::this_thread::sleep_for(500ms);
    w.click("wcpick", kCentreX, kCarouselY);
    ASSERT_TRUE(w.expect("hint", "wcmain", kHint, kScreenTimeout));
    w.click("wcmain", kGotItX, kGotItY);
    ASSERT_TRUE(w.expect("tournament", "wcmain", kTournament, kScreenTimeout));
    w.click("wcmain", 700, 470);
    ASSERT_TRUE(w.expect("pitch", "wmplayground", kPitch, kScreenTimeout));
    ASSERT_TRUE(moves(w)) << "the match does not move at all";

    const auto playing = w.keep("before-focus-lost");
    ASSERT_TRUE(playing);
    w.takeFocusAway();
    const auto paused = w.expect("paused", noticeShare(w, *playing, 0.5, 2), kScreenTimeout);
    ASSERT_TRUE(paused) << "no notice over the picture";
    // No frame runs: the ball, the clock and the paddles stay where they were.
    EXPECT_EQ(motion(w, 1500ms), 0);

    // The window has the focus back, yet the game waits for the player.
    w.focusGame();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(motion(w, 500ms), 0);
    w.click("wmplayground", 1800, 100);
    const double noticed = paused->changed(*playing, middleBand(w));
    EXPECT_TRUE(w.expect("resumed", noticeShare(w, *playing, -1, noticed), kScreenTimeout))
        << "the notice stayed";
    EXPECT_TRUE(moves(w)) << "the match did not go on";

    // P pauses and plays on too.
    const auto going = w.keep("before-p");
    ASSERT_TRUE(going);
    w.key("p");
    const auto pausedByP = w.expect("paused-by-p", noticeShare(w, *going, 0.5, 2), kScreenTimeout);
    ASSERT_TRUE(pausedByP);
    EXPECT_EQ(motion(w, 800ms), 0);
    w.key("p");
    const double noticedP = pausedByP->changed(*going, middleBand(w));
    EXPECT_TRUE(w.expect("played-on-by-p", noticeShare(w, *going, -1, noticedP), kScreenTimeout));
    EXPECT_TRUE(moves(w));
}

}  // namespace aircup::xtest
