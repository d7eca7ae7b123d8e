// The real game in a real window under its own X server, played with the mouse the way a person
// plays it: menu, settings and back, picker, a flick of the carousel, a pick, the first
// tournament's hint, a match, a drag of the paddle, the quit offer, and back to the start.
// Every screen is recognised from a screenshot, kept in the build folder as an artefact.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "storm/ini_check.hpp"
#include "window/screens.hpp"
#include "window/walk.hpp"

namespace aircup::xtest {

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
storm::IniReading store(const Walk& w) {
    return storm::readIni(proc::readFile(w.dataDir() / "gameinfo.ini"));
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
    // Once under the finger the paddle stays there: a slow machine only takes longer to get it.
    const auto shot = w.expect("pitch-paddle-dragged", "wmplayground", dragged, kScreenTimeout);
    w.release();
    return shot.has_value();
}

enum class MatchEnd { Tournament, Looseroom, None };

// Plays on as a person would when the quit offer has gone: sweeps the paddle across its half,
// row after row, so a ball resting there (which pauses the clock) is struck, until full time
// brings the tournament screen back, or until looseroom comes: on a busy machine the offer's
// tap may have been taken later than it was seen to be.
MatchEnd playOut(Walk& w) {
    const auto end = std::chrono::steady_clock::now() + kMatchTimeout;
    while (std::chrono::steady_clock::now() < end) {
        std::vector<Stroke> sweep{Stroke::press(1800, 200)};
        for (double y = 200; y <= 880; y += 170)
            for (double x : {1000.0, 1800.0}) {
                sweep.push_back(Stroke::move(x, y));
                sweep.push_back(Stroke::pause(0.15));
            }
        sweep.push_back(Stroke::release());
        if (w.await("looseroom", "looseroom", kLooseroom, 0s)) return MatchEnd::Looseroom;
        if (w.await("tournament-after-match", "wcmain", kTournament, 0s))
            return MatchEnd::Tournament;
        w.gesture("wmplayground", sweep);
    }
    return MatchEnd::None;
}

}  // namespace

TEST(RealWindow, PlayerGoesFromTheMenuThroughAMatchAndQuits) {
    if (const auto missing = missingTools(); !missing.empty()) {
        std::string names;
        for (const auto& m : missing)
            names += " " + m;
        GTEST_SKIP() << "needs" << names << " (Debian: xvfb, xdotool, imagemagick)";
    }
    Walk w(AIRCUP_BINARY, kWidth, kHeight, artefactDir("window"));

    ASSERT_TRUE(w.expect("menu", "wcmainmenu", kMenu, kScreenTimeout));
    {
        // An X server without a GPU draws OpenGL on the CPU: the game takes the software path.
        std::ifstream err(artefactDir("window") / "game.err");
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
    // played out and the next one brings a new offer. Whichever came is told by what follows:
    // looseroom, or the match going on to full time.
    bool quit = false, dragged = false;
    double played = 0;
    for (int attempt = 0; attempt < 3 && !quit; ++attempt) {
        played = store(w).get("statistic", "gamesplayed");
        w.click("wcmain", 700, 470);
        ASSERT_TRUE(w.expect("pitch", "wmplayground", kPitch, kScreenTimeout));
        if (!dragged) dragged = dragPaddle(w);
        w.click("wmplayground", kOfferX, kOfferY);
        const MatchEnd end = playOut(w);
        ASSERT_NE(end, MatchEnd::None) << "the match did not end";
        quit = end == MatchEnd::Looseroom;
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
