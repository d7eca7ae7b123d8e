#pragma once

#include "engine/pixmap.hpp"

namespace aircup::art {

// The game's badge: a gold rosette around a ball. The title shows it at kBadgeSize pixels;
// it is drawn at any size, so icons of the game are as sharp as the game's own art.
inline constexpr int kBadgeSize = 240;
Pixmap titleBadge(int size);

}  // namespace aircup::art
