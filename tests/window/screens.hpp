#pragma once

// The game's screens as a person at the window sees them: where their buttons stand, in each
// screen's units as the game's code puts them, and the colours that tell one screen from another.

#include <chrono>
#include <vector>

#include "window/walk.hpp"

namespace aircup::xtest {

using namespace std::chrono_literals;
using shots::Family;

// Generous: the test shares the machine with the rest of the suite.
inline constexpr auto kScreenTimeout = 20s;
// A match of the shortest length the settings offer, with the clock's pauses, and a margin.
inline constexpr auto kMatchTimeout = 120s;

// Places, in each screen's units, as the game's code puts them.
inline constexpr double kPlayX = 960, kPlayY = 580, kSettingsX = 960,
                        kSettingsY = 790;  // shell/menu
inline constexpr double kControlsY = 430;  // shell/settings: the five controls in a row
inline constexpr double kControlsX[5] = {260, 610, 960, 1310, 1660};
inline constexpr double kBackX = 960, kBackY = 900;
inline constexpr double kCarouselY = 700;  // picker/controller
inline constexpr double kPickX = 1660, kPickY = 190, kToggleX = 1660, kToggleY = 470;
inline constexpr double kLabelX = 960, kLabelY = 70;
inline constexpr double kCentreX = 960;
inline constexpr double kGotItX = 1920 * 4.0 / 5, kGotItY = 1080 * 4.0 / 5;  // 4/5 of the screen
inline constexpr double kVersusX = 960 - 35, kVersusY = 540 - 170;   // the next fixture's "vs"
inline constexpr double kPaddleX = 1920 * 9.0 / 10, kPaddleY = 540;  // match/pitch
inline constexpr double kFingerOffset = 50;                          // the paddle aims left of it
// A quarter across, midway between the left paddle's kick-off band and the bottom touch line.
inline constexpr double kOfferX = 1920 * 0.25, kOfferY = (540 + 134 + 1080 - 59) / 2.0;
inline constexpr double kLostQuitX = 960, kLostQuitY = 820;  // match/quit: looseroom's button
// From the default 25 s, six presses of the match-length control reach 15 s.
inline constexpr int kPressesTo15s = 6;
inline constexpr double kPickedLength = 15;
inline constexpr double kDefaultNation = 3;  // Belgium, centred on a first run

inline const std::vector<Expect> kMenu = {
    {"sky above", {0, 0, 1920, 40}, Family::Sky, 0.9},
    {"Play button", {760, 520, 1180, 640}, Family::Green, 0.3},
    {"Settings button", {760, 730, 1180, 850}, Family::Blue, 0.3},
};

inline std::vector<Expect> settingsChecks() {
    std::vector<Expect> e = {
        {"sky above", {0, 0, 1920, 40}, Family::Sky, 0.9},
        {"back button", {860, 870, 1060, 930}, Family::Red, 0.3},
        {"no Play button", {760, 600, 1180, 640}, Family::Green, 0, 0.02},
    };
    for (double x : kControlsX)
        e.push_back({"control", Units::around(x, kControlsY, 60), Family::Blue, 0.3});
    return e;
}

inline const std::vector<Expect> kPicker = {
    {"pick button", {kPickX - 120, kPickY - 40, kPickX + 120, kPickY + 40}, Family::Green, 0.3},
    {"player-mode toggle", Units::around(kToggleX, kToggleY, 70), Family::Blue, 0.3},
    {"label", {kLabelX - 360, kLabelY - 30, kLabelX + 360, kLabelY + 30}, Family::Blue, 0.3},
};

inline const std::vector<Expect> kHint = {
    {"blue veil", {0, 0, 1920, 1080}, Family::Veil, 0.5},
    {"got-it button", Units::around(kGotItX, kGotItY, 60), Family::Green, 0.3},
};

inline const std::vector<Expect> kTournament = {
    {"no veil", {0, 0, 1920, 1080}, Family::Veil, 0, 0.05},
    {"sky above", {0, 0, 1920, 40}, Family::Sky, 0.9},
    {"vs", Units::around(kVersusX, kVersusY, 30), Family::Red, 0.2},
};

inline const std::vector<Expect> kPitch = {
    {"border above", {0, 0, 1920, 45}, Family::Dark, 0.8},
    {"grass, left half", {100, 700, 700, 1000}, Family::Green, 0.6},
    {"grass, right half", {1200, 700, 1800, 1000}, Family::Green, 0.6},
};

inline const std::vector<Expect> kLooseroom = {
    {"black ground", {0, 0, 1920, 250}, Family::Black, 0.95},
    {"quit button",
     {kLostQuitX - 80, kLostQuitY - 20, kLostQuitX + 80, kLostQuitY + 30},
     Family::Red,
     0.3},
};

// The keyboard focus's outline around a place (in units where a unit is a pixel, as on the
// 1920x1080 picker): a golden band from one to six pixels outside it, looked for on its left and
// right sides, along their middle halves (stars of the same gold run along a nation's bottom).
inline std::vector<Expect> focusOn(const std::string& what, Units place) {
    const double quarter = (place.bottom - place.top) / 4;
    const double top = place.top + quarter, bottom = place.bottom - quarter;
    return {{what + ", its left side",
             {place.left - 5, top, place.left - 1, bottom},
             Family::Focus,
             0.8},
            {what + ", its right side",
             {place.right + 1, top, place.right + 5, bottom},
             Family::Focus,
             0.8}};
}

// Where the focus rests on the picker, in its units at 1920x1080.
inline constexpr Units kCentredNation{733, 473, 1187, 992};
inline constexpr Units kToggle{kToggleX - 100, kToggleY - 100, kToggleX + 100, kToggleY + 100};
inline constexpr Units kPick{kPickX - 160, kPickY - 70, kPickX + 160, kPickY + 70};
inline constexpr Units kGotIt{kGotItX - 140, kGotItY - 90, kGotItX + 140, kGotItY + 90};

// The name prompt's white panel, over a part of the picker that is never white (1920x1080).
inline constexpr Units kPromptPanel{1300, 345, 1440, 375};
inline const std::vector<Expect> kPrompt = {{"prompt", kPromptPanel, Family::White, 0.9}};

inline std::filesystem::path artefactDir(const char* name) {
    return std::filesystem::path(AIRCUP_BINARY).parent_path() / "artefacts" / name;
}

}  // namespace aircup::xtest
