// The real game in a real window under its own X server, played with the mouse the way a person
// plays it: menu, settings and back, picker, a flick of the carousel, a pick, the first
// tournament's hint, a match, a drag of the paddle, the quit offer, and back to the start.
// Every screen is recognised from a screenshot, kept in the build folder as an artefact.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "storm/ini_check.hpp"
#include "window/walk.hpp"

namespace aircup::xtest {

namespace {

using namespace std::chrono_literals;
using shots::Family;

constexpr int kWidth = 1920, kHeight = 1080;
// Generous: the test shares the machine with the rest of the suite.
constexpr auto kScreenTimeout = 20s;
// A match of the shortest length the settings offer, with the clock's pauses, and a margin.
constexpr auto kMatchTimeout = 120s;

// Places, in each screen's units, as the game's code puts them.
constexpr double kPlayX = 960, kPlayY = 580, kSettingsX = 960, kSettingsY = 790;  // shell/menu
constexpr double kControlsY = 430;  // shell/settings: the five controls in a row
constexpr double kControlsX[5] = {260, 610, 960, 1310, 1660};
constexpr double kBackX = 960, kBackY = 900;
constexpr double kCarouselY = 700;  // picker/controller
constexpr double kPickX = 1660, kPickY = 190, kToggleX = 1660, kToggleY = 470;
constexpr double kLabelX = 960, kLabelY = 70;
constexpr double kCentreX = 960;
constexpr double kGotItX = 1920 * 4.0 / 5, kGotItY = 1080 * 4.0 / 5;  // 4/5 of the screen
constexpr double kVersusX = 960 - 35, kVersusY = 540 - 170;           // the next fixture's "vs"
constexpr double kPaddleX = 1920 * 9.0 / 10, kPaddleY = 540;          // match/pitch
constexpr double kFingerOffset = 50;                                  // the paddle aims left of it
constexpr double kOfferX = 1920 * 0.25, kOfferY = 540;
constexpr double kLostQuitX = 960, kLostQuitY = 820;  // match/quit: looseroom's button
// From the default 25 s, six presses of the match-length control reach 15 s.
constexpr int kPressesTo15s = 6;
constexpr double kPickedLength = 15;
constexpr double kDefaultNation = 3;  // Belgium, centred on a first run

const std::vector<Expect> kMenu = {
    {"sky above", {0, 0, 1920, 40}, Family::Sky, 0.9},
    {"Play button", {760, 520, 1180, 640}, Family::Green, 0.3},
    {"Settings button", {760, 730, 1180, 850}, Family::Blue, 0.3},
};

std::vector<Expect> settingsChecks() {
    std::vector<Expect> e = {
        {"sky above", {0, 0, 1920, 40}, Family::Sky, 0.9},
        {"back button", {860, 870, 1060, 930}, Family::Red, 0.3},
        {"no Play button", {760, 600, 1180, 640}, Family::Green, 0, 0.02},
    };
    for (double x : kControlsX)
        e.push_back({"control", Units::around(x, kControlsY, 60), Family::Blue, 0.3});
    return e;
}

const std::vector<Expect> kPicker = {
    {"pick button", {kPickX - 120, kPickY - 40, kPickX + 120, kPickY + 40}, Family::Green, 0.3},
    {"player-mode toggle", Units::around(kToggleX, kToggleY, 70), Family::Blue, 0.3},
    {"label", {kLabelX - 360, kLabelY - 30, kLabelX + 360, kLabelY + 30}, Family::Blue, 0.3},
};

const std::vector<Expect> kHint = {
    {"blue veil", {0, 0, 1920, 1080}, Family::Veil, 0.5},
    {"got-it button", Units::around(kGotItX, kGotItY, 60), Family::Green, 0.3},
};

const std::vector<Expect> kTournament = {
    {"no veil", {0, 0, 1920, 1080}, Family::Veil, 0, 0.05},
    {"sky above", {0, 0, 1920, 40}, Family::Sky, 0.9},
    {"vs", Units::around(kVersusX, kVersusY, 30), Family::Red, 0.2},
};

const std::vector<Expect> kPitch = {
    {"border above", {0, 0, 1920, 45}, Family::Dark, 0.8},
    {"grass, left half", {100, 700, 700, 1000}, Family::Green, 0.6},
    {"grass, right half", {1200, 700, 1800, 1000}, Family::Green, 0.6},
};

const std::vector<Expect> kLooseroom = {
    {"black ground", {0, 0, 1920, 250}, Family::Black, 0.95},
    {"quit button",
     {kLostQuitX - 80, kLostQuitY - 20, kLostQuitX + 80, kLostQuitY + 30},
     Family::Red,
     0.3},
};

storm::IniReading store(const Walk& w) {
    return storm::readIni(proc::readFile(w.dataDir() / "gameinfo.ini"));
}

std::filesystem::path artefactDir() {
    return std::filesystem::path(AIRCUP_BINARY).parent_path() / "artefacts" / "window";
}

// Drags the paddle away from its kick-off place and, while the finger still holds it, checks
// that it followed; then lets go.
bool dragPaddle(Walk& w) {
    const double toX = 1500, toY = 300;
    w.gesture("wmplayground",
              {Stroke::press(kPaddleX, kPaddleY), Stroke::pause(0.03), Stroke::move(1650, 450),
               Stroke::pause(0.03), Stroke::move(1560, 340), Stroke::pause(0.03),
               Stroke::move(toX, toY)});
    const std::vector<Expect> dragged = {
        {"kick-off place left", Units::around(kPaddleX, kPaddleY, 60), Family::Green, 0.8},
        {"paddle under the finger", Units::around(toX - kFingerOffset, toY, 60), Family::NotGreen,
         0.8},
    };
    const auto shot = w.expect("pitch-paddle-dragged", "wmplayground", dragged, 2s);
    w.release();
    return shot.has_value();
}

// Plays on as a person would when the quit offer has gone: sweeps the paddle across its half,
// row after row, so a ball resting there (which pauses the clock) is struck, until full time
// brings the tournament screen back.
bool playOut(Walk& w) {
    const auto end = std::chrono::steady_clock::now() + kMatchTimeout;
    while (std::chrono::steady_clock::now() < end) {
        std::vector<Stroke> sweep{Stroke::press(1800, 200)};
        for (double y = 200; y <= 880; y += 170)
            for (double x : {1000.0, 1800.0}) {
                sweep.push_back(Stroke::move(x, y));
                sweep.push_back(Stroke::pause(0.15));
            }
        sweep.push_back(Stroke::release());
        if (w.await("tournament-after-match", "wcmain", kTournament, 0s)) return true;
        w.gesture("wmplayground", sweep);
    }
    return false;
}

}  // namespace

TEST(RealWindow, PlayerGoesFromTheMenuThroughAMatchAndQuits) {
    if (const auto missing = missingTools(); !missing.empty()) {
        std::string names;
        for (const auto& m : missing)
            names += " " + m;
        GTEST_SKIP() << "needs" << names << " (Debian: xvfb, xdotool, imagemagick)";
    }
    Walk w(AIRCUP_BINARY, kWidth, kHeight, artefactDir());

    ASSERT_TRUE(w.expect("menu", "wcmainmenu", kMenu, kScreenTimeout));
    {
        // An X server without a GPU draws OpenGL on the CPU: the game takes the software path.
        std::ifstream err(artefactDir() / "game.err");
        const std::string said((std::istreambuf_iterator<char>(err)), {});
        EXPECT_NE(said.find("drawing with the software renderer"), std::string::npos) << said;
    }
    w.click("wcmainmenu", kSettingsX, kSettingsY);
    ASSERT_TRUE(w.expect("settings", "wcsettings", settingsChecks(), kScreenTimeout));
    for (int i = 0; i < kPressesTo15s; ++i) {
        w.click("wcsettings", kControlsX[0], kControlsY);
        std::this_thread::sleep_for(100ms);
    }
    w.keep("settings-15-seconds");
    w.click("wcsettings", kBackX, kBackY);
    ASSERT_TRUE(w.expect("menu-again", "wcmainmenu", kMenu, kScreenTimeout));
    {
        const auto ini = store(w);
        ASSERT_TRUE(ini.ok) << ini.error;
        EXPECT_EQ(ini.get("WC", "playsec"), kPickedLength) << "the settings were not saved";
    }

    w.click("wcmainmenu", kPlayX, kPlayY);
    auto before = w.expect("picker", "wcpick", kPicker, kScreenTimeout);
    ASSERT_TRUE(before);
    // Let the carousel settle, then flick it leftward.
    std::this_thread::sleep_for(500ms);
    before = w.keep("picker-before-flick");
    ASSERT_TRUE(before);
    // A flick that a busy machine merged into one frame moves nothing; a person flicks again.
    const shots::Box centre =
        screenView("wcpick", kWidth, kHeight).box(Units::around(kCentreX, kCarouselY, 120));
    std::optional<shots::Picture> settled;
    for (int flick = 0; flick < 3; ++flick) {
        std::vector<Stroke> strokes{Stroke::press(1400, kCarouselY)};
        for (double x = 1360; x >= 1000; x -= 40) {
            strokes.push_back(Stroke::pause(0.03));
            strokes.push_back(Stroke::move(x, kCarouselY));
        }
        strokes.push_back(Stroke::release());
        w.gesture("wcpick", strokes);
        // At rest when two looks a moment apart show the same carousel.
        std::optional<shots::Picture> previous;
        for (auto end = std::chrono::steady_clock::now() + kScreenTimeout;
             std::chrono::steady_clock::now() < end;) {
            std::this_thread::sleep_for(250ms);
            settled = w.look();
            if (settled && previous && settled->changed(*previous, centre) < 0.01) break;
            previous = settled;
        }
        ASSERT_TRUE(settled);
        if (settled->changed(*before, centre) > 0.2) break;
    }
    w.keep("picker-after-flick");
    EXPECT_GT(settled->changed(*before, centre), 0.2) << "the flick left the same nation centred";

    w.click("wcpick", kCentreX, kCarouselY);
    ASSERT_TRUE(w.expect("tournament-hint", "wcmain", kHint, kScreenTimeout));
    {
        const auto ini = store(w);
        ASSERT_TRUE(ini.ok) << ini.error;
        EXPECT_NE(ini.get("lastc", "mid", kDefaultNation), kDefaultNation)
            << "the nation picked is the one centred before the flick";
        EXPECT_EQ(ini.get("statistic", "tournamentssplayed"), 1);
    }
    w.click("wcmain", kGotItX, kGotItY);
    ASSERT_TRUE(w.expect("tournament", "wcmain", kTournament, kScreenTimeout));

    // The quit offer lives about a second; should it be missed on a busy machine, the match is
    // played out and the next one brings a new offer.
    bool quit = false, dragged = false;
    double played = 0;
    for (int attempt = 0; attempt < 3 && !quit; ++attempt) {
        played = store(w).get("statistic", "gamesplayed");
        w.click("wcmain", 700, 470);
        ASSERT_TRUE(w.expect("pitch", "wmplayground", kPitch, kScreenTimeout));
        if (!dragged) dragged = dragPaddle(w);
        w.click("wmplayground", kOfferX, kOfferY);
        quit = w.await("looseroom", "looseroom", kLooseroom, 5s);
        if (!quit) {
            ASSERT_TRUE(playOut(w)) << "the match did not end";
        }
    }
    ASSERT_TRUE(dragged);
    ASSERT_TRUE(quit) << "the quit offer was missed in three matches";
    {
        const auto ini = store(w);
        ASSERT_TRUE(ini.ok) << ini.error;
        EXPECT_EQ(ini.get("statistic", "gamesplayed"), played) << "an abandoned match was counted";
    }

    // Looseroom's button restarts the game; the Back key (Escape) on the menu ends it.
    w.click("looseroom", kLostQuitX, kLostQuitY);
    ASSERT_TRUE(w.expect("menu-after-restart", "wcmainmenu", kMenu, kScreenTimeout));
    w.key("Escape");
    const auto exit = w.game().wait(10s);
    ASSERT_TRUE(exit) << "the game did not end on the Back key";
    EXPECT_TRUE(exit->ok()) << exit->describe();
}

}  // namespace aircup::xtest
