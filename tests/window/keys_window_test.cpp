// Two people at one keyboard and no pointer: from the main menu through the picker (both
// registering by name) into the cup, and their match played to its end with the arrows and
// W/A/S/D.

#include <gtest/gtest.h>

#include <thread>

#include "window/screens.hpp"
#include "window/walk.hpp"

namespace aircup::xtest {

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
// The carousel glides one nation on and snaps in about half a second.
constexpr auto kCarouselStep = 1200ms;
constexpr auto kKeyGap = 300ms;
constexpr double kLeftPaddleX = 1920 / 10.0;

void press(Walk& w, const std::string& key, std::chrono::milliseconds after = kKeyGap) {
    w.key(key);
    std::this_thread::sleep_for(after);
}

// A player's name typed into the prompt, and Enter.
void register_(Walk& w, const std::string& name) {
    std::this_thread::sleep_for(kKeyGap);
    w.display().xdotool({"type", "--delay", "60", name});
    press(w, "Return");
}

}  // namespace

TEST(RealWindow, TwoPeoplePlayAMatchByKeysAlone) {
    if (const auto missing = missingTools(); !missing.empty()) GTEST_SKIP() << "needs tools";
    Walk w(AIRCUP_BINARY, kWidth, kHeight, artefactDir("keys"));
    ASSERT_TRUE(w.expect("menu", "wcmainmenu", kMenu, kScreenTimeout));
    press(w, "Return");  // the focus starts on Play
    ASSERT_TRUE(w.expect("picker", "wcpick", kPicker, kScreenTimeout));
    std::this_thread::sleep_for(500ms);
    // Up to the player-mode toggle, several players, and its hint's "got it".
    press(w, "Up");
    press(w, "Return");
    w.keep("several-players-hint");
    press(w, "Return");
    // Down to the carousel: the first player takes the centred nation (Belgium on a first
    // run), the second Algeria, three to the left: they meet in the cup's first human fixture.
    press(w, "Down");
    press(w, "Return");
    register_(w, "Ann");
    for (int i = 0; i < 3; ++i)
        press(w, "Left", kCarouselStep);
    press(w, "Return");
    register_(w, "Bob");
    w.keep("both-registered");
    press(w, "Up");
    press(w, "Up");
    press(w, "Return");  // the pick button ends the registration
    ASSERT_TRUE(w.expect("tournament-hint", "wcmain", kHint, kScreenTimeout));
    press(w, "Return");
    ASSERT_TRUE(w.expect("tournament", "wcmain", kTournament, kScreenTimeout));
    press(w, "Return");
    ASSERT_TRUE(w.expect("pitch", "wmplayground", kPitch, kScreenTimeout));

    // Each steers their own paddle off its kick-off place, up to the top line: the arrows the
    // right one, W the left one.
    w.holdKeys({"Up", "w"}, 0.6);
    const std::vector<Expect> moved = {
        {"right kick-off place left", Units::around(kPaddleX, kPaddleY, 60), Family::Green, 0.8},
        {"left kick-off place left", Units::around(kLeftPaddleX, kPaddleY, 60), Family::Green, 0.8},
    };
    ASSERT_TRUE(w.expect("both-paddles-moved", "wmplayground", moved, 2s));

    // They play on along the top line, clear of the ball at the centre spot, so that no ball
    // comes to rest in a corner (where no paddle can strike it and the clock would wait for
    // it), until full time brings the tournament screen back.
    const std::vector<std::vector<std::string>> sweeps = {{"Left", "d"}, {"Right", "a"}};
    bool over = false;
    const auto end = std::chrono::steady_clock::now() + kMatchTimeout;
    for (int i = 0; !over && std::chrono::steady_clock::now() < end; ++i) {
        w.holdKeys(sweeps[i % sweeps.size()], 0.4);
        over = w.await("tournament-after-match", "wcmain", kTournament, 0s);
    }
    if (!over) w.keep("match-not-over");
    EXPECT_TRUE(over) << "the match did not come to its end";
}

}  // namespace aircup::xtest
