#pragma once

#include <string>
#include <string_view>

#include "engine/draw.hpp"
#include "engine/game.hpp"
#include "tournament/planner.hpp"

// The pieces the tournament screen's picture is drawn from, shared by its steps.
namespace aircup::screen {

// Blocks sit at fixed offsets from fractions of the screen, so a taller screen moves the blocks
// apart while everything inside a block keeps its place.
struct Frame {
    double W = 1920, H = 1080;
    double c = 1920 / 8.08;       // column pitch: group g fills column g - 1
    double Y = 1080 * 11 / 16.0;  // header line of "Pts" and "GD"
};
Frame frameOf(const Game& game);

inline constexpr Color kRowComputer = Color::hex(0x008000);
inline constexpr Color kRowComputerBehind = Color::hex(0x0000FF);
inline constexpr Color kRowHuman = Color::hex(0x800080);
inline constexpr Color kRowHumanBehind = Color::hex(0xFF0000);

inline constexpr std::string_view kTableFont = "font8";
inline constexpr std::string_view kLegendFont = "font7";
inline constexpr std::string_view kHintFont = "font0";

// A whole count as digits ("2", "-2"); anything else as the shortest decimal.
std::string number(double v);

// A text centred on (x, y).
void centredText(Draw& d, std::string_view font, double x, double y, std::string_view text,
                 Color color, double alpha = 1, double scale = 1);

// Several players take part when `playerlist` holds more than one nation.
bool severalPlayers(const Game& game);
// The player's name for a human nation in a several-player cup, else the nation's name.
std::string displayLabel(const Game& game, TeamName team);
// Only the flags of the fixture to be played next pulse, and none once the final is decided.
double pulseScale(const Planner& p, TeamName team);

// The steps that need more than a few lines, in drawing order.
void drawBracket(Game& game, Draw& d, const Planner& p, const Frame& f);
void drawFinishedCup(Game& game, Draw& d, const Planner& p, const Frame& f);
void drawPlayHint(Game& game, Draw& d, const Planner& p, const Frame& f);
void drawForfeitButton(Game& game, Draw& d, const Planner& p, const Frame& f);
void drawZoomHint(Game& game, Draw& d, const Frame& f);

}  // namespace aircup::screen
