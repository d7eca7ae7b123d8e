#pragma once

#include "engine/game.hpp"

namespace aircup {

// The two layouts the game works in, told apart by the pitch's width: the small one is the faster
// and draws the small image set.
enum class Layout { Small, Large };

// What sets a layout apart: the pitch's width (the global `playwidth`) and the `res` setting
// that chooses it.
struct LayoutNumbers {
    double width;
    double res;
};
inline constexpr LayoutNumbers kLayouts[] = {{1280, 1}, {1920, 2}};

constexpr const LayoutNumbers& numbers(Layout layout) {
    return kLayouts[static_cast<int>(layout)];
}

// The layout the game works in now: the small one when `playwidth` is its width.
Layout layoutOf(const Game& game);

// The menus, the picker and the tournament screen are designed this wide in either layout.
inline constexpr double kDesignWidth = 1920;
inline constexpr double kDesignHeight = 1080;
// No screen is wider than the design, and none is taller than twice that even on a display held
// upright (the pitch follows the display's aspect): nothing loaded may size one beyond it.
inline constexpr double kLargestScreen = 2 * kDesignWidth;

// The main-menu entry work: settings and statistics from the store, the landscape rule and the
// layout choice with every screen size that follows the display.
void mainMenuEntry(Game& game);

// The main menu's read of the settings and statistics, done again when the store first reads
// the file after the menu had to go without it. The player mode and the layout stay: the picker
// and the display choose them between two menu entries.
void catchUpWithStore(Game& game, const Store& store);

// Chooses the layout from `res` and the display (res 0 becomes 1 or 2) and sizes the screens.
void chooseLayout(Game& game);

// Sets `res`, `playwidth` and the frame canvas for one layout, as the settings do.
void setLayout(Game& game, Layout layout);

}  // namespace aircup
