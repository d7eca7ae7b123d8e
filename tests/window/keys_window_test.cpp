// Two people at one keyboard and no pointer: from the main menu through the picker (both
// registering by name) into the cup, their match played to its end with the arrows and
// W/A/S/D, then every other match of theirs (against the game's nations the arrows steer the
// right paddle) until the cup is decided, and from its results back to the main menu, where
// Escape ends the game.

#include <gtest/gtest.h>

#include <fstream>
#include <random>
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
// The shortest match the store allows keeps the cup short: up to eight matches of 5 s.
constexpr const char* kShortMatches = "[WC]\nplaysec = 5\n";
constexpr auto kCupTimeout = 15min;
// Steering keys are let go before a held arrow would step the menus' focus again (20 frames),
// so a match that ends under a hold cannot move the tournament screen's focus off its fixture.
constexpr double kSteerSeconds = 0.3;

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

// Either the tournament screen or the main menu: the pitch has gone.
const std::vector<Expect> kOffThePitch = {{"sky above", {0, 0, 1920, 40}, Family::Sky, 0.9}};

// Both players steer their paddles this way and that, all over their halves, so that a ball
// resting anywhere on either half is struck free, until full time takes the pitch away.
bool playOut(Walk& w, std::mt19937& turns, const std::string& name) {
    const std::vector<std::vector<std::string>> ways = {{"Up", "w"},
                                                        {"Down", "s"},
                                                        {"Left", "a"},
                                                        {"Right", "d"},
                                                        {"Up", "Left", "w", "a"},
                                                        {"Up", "Right", "w", "d"},
                                                        {"Down", "Left", "s", "a"},
                                                        {"Down", "Right", "s", "d"}};
    const auto end = std::chrono::steady_clock::now() + kMatchTimeout;
    while (std::chrono::steady_clock::now() < end) {
        w.holdKeys(ways[turns() % ways.size()], kSteerSeconds);
        if (w.await(name, "wcmain", kOffThePitch, 0s)) return true;
    }
    w.keep(name + "-not-over");
    return false;
}

}  // namespace

TEST(RealWindow, TwoPeoplePlayAWholeCupByKeysAlone) {
    if (const auto missing = missingTools(); !missing.empty()) GTEST_SKIP() << "needs tools";
    const std::filesystem::path artefacts = artefactDir("keys");
    const std::filesystem::path data = artefacts.parent_path() / "keys-data";
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    std::filesystem::create_directories(data);
    std::ofstream(data / "gameinfo.ini") << kShortMatches;
    Walk w(AIRCUP_BINARY, kWidth, kHeight, artefacts,
           {.gameChoosesSize = false, .args = {}, .dataDir = data});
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

    std::mt19937 turns(7);
    ASSERT_TRUE(playOut(w, turns, "tournament-after-match-1")) << "the first match did not end";

    // Enter plays the next fixture. Once the cup is decided, the first Enter leaves its results
    // and the next starts the game afresh on the main menu. A steering key that went down as
    // the match ended may have stepped the focus up or right to the quit button; Left brings
    // it back to the fixture, which nothing lies left of.
    int matches = 1;
    bool menu = false;
    for (const auto end = std::chrono::steady_clock::now() + kCupTimeout;
         !menu && std::chrono::steady_clock::now() < end;) {
        press(w, "Left");
        press(w, "Return");
        if (!w.await("pitch-" + std::to_string(matches + 1), "wmplayground", kPitch, 3s)) {
            menu = w.await("menu-after-the-cup", "wcmainmenu", kMenu, 3s);
            continue;
        }
        ++matches;
        const std::string after = "tournament-after-match-" + std::to_string(matches);
        ASSERT_TRUE(playOut(w, turns, after)) << "match " << matches << " did not end";
    }
    ASSERT_TRUE(menu) << "the cup was not decided after " << matches << " matches";
    // Each human nation plays its three group matches, and the two share one of them.
    EXPECT_GE(matches, 5);
    w.key("Escape");
    const auto exit = w.game().wait(10s);
    ASSERT_TRUE(exit) << "the game did not end on the Back key";
    EXPECT_TRUE(exit->ok()) << exit->describe();
    std::filesystem::remove_all(data, ec);
}

}  // namespace aircup::xtest
