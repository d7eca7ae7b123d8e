// Two people at one keyboard and no pointer: from the main menu through the picker (both
// registering by name) into the cup, their match played to its end with the arrows and
// W/A/S/D, then every other match of theirs (against the game's nations the arrows steer the
// right paddle) until the cup is decided, and from its results back to the main menu, where
// Escape ends the game.
//
// Each key waits for the picture that shows the game took the one before, as a person at the
// keyboard looks before pressing on: a busy machine runs the game's frames late, and keys sent
// at fixed intervals would reach a prompt before it opens or a carousel before it has stopped.

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "window/screens.hpp"
#include "window/walk.hpp"

namespace aircup::xtest {

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr double kLeftPaddleX = 1920 / 10.0;
// The shortest match the store allows keeps the cup short: up to eight matches of 5 s.
constexpr const char* kShortMatches = "[WC]\nplaysec = 5\n";
constexpr auto kCupTimeout = 15min;
// Steering keys are let go before a held arrow would step the menus' focus again (20 frames),
// so a match that ends under a hold cannot move the tournament screen's focus off its fixture.
constexpr double kSteerSeconds = 0.3;
// A new screen passes over the arrows of its first moments (one held over from the last screen
// must not step its focus), so an arrow after which the focus stays put this long went by.
constexpr auto kPassedOver = 2s;

const std::vector<Expect> kOnTheNation = focusOn("focus on the centred nation", kCentredNation);
const std::vector<Expect> kOnTheToggle = focusOn("focus on the player-mode toggle", kToggle);

// A key, then the picture that shows the game took it.
bool keyThen(Walk& w, const std::string& key, const std::string& name,
             const std::vector<Expect>& shown) {
    w.key(key);
    return w.expect(name, "wcpick", shown, kScreenTimeout).has_value();
}

// The first arrow on a screen: pressed again while the focus stays where it was.
bool firstStep(Walk& w, const std::string& key, const std::string& name,
               const std::vector<Expect>& from, const std::vector<Expect>& to) {
    for (const auto end = std::chrono::steady_clock::now() + kScreenTimeout;
         std::chrono::steady_clock::now() < end;) {
        w.key(key);
        if (w.await(name, "wcpick", to, kPassedOver)) return true;
        const auto p = w.look();
        if (!p || !w.meets(*p, "wcpick", from)) break;
    }
    return w.expect(name, "wcpick", to, 0s).has_value();
}

// Enter on the centred nation asks for its player's name, typed once the prompt is up; Enter
// gives it, and the prompt goes.
bool register_(Walk& w, const std::string& name) {
    w.key("Return");
    if (!w.expect("prompt-for-" + name, "wcpick", kPrompt, kScreenTimeout)) return false;
    w.display().xdotool({"type", "--delay", "60", name});
    w.key("Return");
    std::vector<Expect> taken = kOnTheNation;
    taken.push_back({"no prompt", kPromptPanel, Family::White, 0, 0.1});
    return w.expect(name + "-registered", "wcpick", taken, kScreenTimeout).has_value();
}

// An arrow turns the carousel one nation on. The next one waits until it has come to rest with
// the focus on the nation now centred: pressed while it still glides, the two glides would run
// together and could carry it one nation in all.
bool turnCarousel(Walk& w, const std::string& key, const std::string& name) {
    const auto before = w.look();
    if (!before) return false;
    const shots::Box centre =
        screenView("wcpick", kWidth, kHeight).box(Units::around(kCentreX, kCarouselY, 120));
    w.key(key);
    const auto turned = [&](const shots::Picture& p, std::string* why) {
        const bool atRest = w.meets(p, "wcpick", kOnTheNation, why);
        const double moved = p.changed(*before, centre);
        *why += "  centred nation changed " + std::to_string(moved) + " (wanted over 0.2)\n";
        return atRest && moved > 0.2;
    };
    return w.expect(name, turned, kScreenTimeout).has_value();
}

// Either the tournament screen or the main menu: the pitch has gone.
const std::vector<Expect> kOffThePitch = {{"sky above", {0, 0, 1920, 40}, Family::Sky, 0.9}};
// The tournament screen's fixture box once the decided cup's podium has been put away.
const std::vector<Expect> kEmptyBox = {
    {"the fixture box, empty", {600, 200, 1250, 480}, Family::Sky, 0.98}};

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
    w.key("Return");  // the focus starts on Play
    ASSERT_TRUE(w.expect("picker", "wcpick", kPicker, kScreenTimeout));
    // The menu's Enter left the focus showing: on the picker it starts on the centred nation.
    ASSERT_TRUE(w.expect("picker-focus", "wcpick", kOnTheNation, kScreenTimeout));
    // Up to the player-mode toggle, several players, and its hint's "got it".
    ASSERT_TRUE(firstStep(w, "Up", "toggle", kOnTheNation, kOnTheToggle));
    ASSERT_TRUE(keyThen(w, "Return", "several-players-hint", focusOn("focus on got it", kGotIt)));
    ASSERT_TRUE(keyThen(w, "Return", "several-players", kOnTheToggle));
    // Down to the carousel: the first player takes the centred nation (Belgium on a first
    // run), the second Algeria, three to the left: they meet in the cup's first human fixture.
    ASSERT_TRUE(keyThen(w, "Down", "carousel", kOnTheNation));
    ASSERT_TRUE(register_(w, "Ann"));
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(turnCarousel(w, "Left", "carousel-left-" + std::to_string(i)));
    ASSERT_TRUE(register_(w, "Bob"));
    ASSERT_TRUE(keyThen(w, "Up", "toggle-again", kOnTheToggle));
    ASSERT_TRUE(keyThen(w, "Up", "pick-button", focusOn("focus on the pick button", kPick)));
    w.key("Return");  // the pick button ends the registration
    ASSERT_TRUE(w.expect("tournament-hint", "wcmain", kHint, kScreenTimeout));
    w.key("Return");
    ASSERT_TRUE(w.expect("tournament", "wcmain", kTournament, kScreenTimeout));
    w.key("Return");
    ASSERT_TRUE(w.expect("pitch", "wmplayground", kPitch, kScreenTimeout));

    // Each steers their own paddle off its kick-off place, up to the top line: the arrows the
    // right one, W the left one, held again until both have gone (a slow machine runs fewer
    // frames in a hold).
    const std::vector<Expect> moved = {
        {"right kick-off place left", Units::around(kPaddleX, kPaddleY, 60), Family::Green, 0.8},
        {"left kick-off place left", Units::around(kLeftPaddleX, kPaddleY, 60), Family::Green, 0.8},
    };
    bool off = false;
    for (const auto end = std::chrono::steady_clock::now() + kScreenTimeout;
         !off && std::chrono::steady_clock::now() < end;) {
        w.holdKeys({"Up", "w"}, kSteerSeconds);
        off = w.await("both-paddles-moved", "wmplayground", moved, 0s);
    }
    if (!off) {
        ASSERT_TRUE(w.expect("both-paddles-moved", "wmplayground", moved, 0s));
    }

    std::mt19937 turns(7);
    ASSERT_TRUE(playOut(w, turns, "tournament-after-match-1")) << "the first match did not end";

    // Enter plays the next fixture. Once the cup is decided, the first Enter puts its podium
    // away, leaving the fixture box empty, and the next starts the game afresh on the main menu.
    // A steering key that went down as the match ended may have stepped the focus up or right
    // to the quit button; Left brings it back to the fixture, which nothing lies left of.
    int matches = 1, enters = 0;
    bool menu = false;
    for (const auto end = std::chrono::steady_clock::now() + kCupTimeout;
         !menu && std::chrono::steady_clock::now() < end;) {
        const auto before = w.look();
        const bool emptied = before && w.meets(*before, "wcmain", kEmptyBox);
        w.key("Left");
        w.key("Return");
        bool pitch = false;
        const auto answered = [&](const shots::Picture& p, std::string* why) {
            std::string a, b, c;
            pitch = w.meets(p, "wmplayground", kPitch, &a);
            menu = w.meets(p, "wcmainmenu", kMenu, &b);
            const bool nowEmpty = !emptied && w.meets(p, "wcmain", kEmptyBox, &c);
            *why = "  the pitch:\n" + a + "  the main menu:\n" + b +
                   (emptied ? "" : "  the podium put away:\n" + c);
            return pitch || menu || nowEmpty;
        };
        ASSERT_TRUE(w.expect("enter-" + std::to_string(++enters), answered, kScreenTimeout))
            << "Enter on the tournament screen did nothing after " << matches << " matches";
        if (!pitch) continue;
        ++matches;
        const std::string after = "tournament-after-match-" + std::to_string(matches);
        ASSERT_TRUE(playOut(w, turns, after)) << "match " << matches << " did not end";
    }
    ASSERT_TRUE(menu) << "the cup was not decided after " << matches << " matches";
    // Each human nation plays its three group matches, and the two share one of them.
    EXPECT_GE(matches, 5);
    w.key("Escape");
    const auto exit = w.game().wait(kScreenTimeout);
    ASSERT_TRUE(exit) << "the game did not end on the Back key";
    EXPECT_TRUE(exit->ok()) << exit->describe();
    std::filesystem::remove_all(data, ec);
}

}  // namespace aircup::xtest
