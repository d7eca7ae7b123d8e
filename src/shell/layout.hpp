#pragma once

#include "engine/game.hpp"

namespace aircup {

inline constexpr double kLowWidth = 1280;   // the faster layout
inline constexpr double kHighWidth = 1920;  // also the tournament and picker screens' width

// The main-menu entry work: settings and statistics from the store, the landscape rule and the
// layout choice with every screen size that follows the display.
void mainMenuEntry(Game& game);

// Chooses the layout from `res` and the display (res 0 becomes 1 or 2) and sizes the screens.
void chooseLayout(Game& game);

// Sets `res`, `playwidth` and the frame canvas for one layout width, as the settings do.
void setLayoutWidth(Game& game, double width);

}  // namespace aircup
