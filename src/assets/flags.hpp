#pragma once

#include <string_view>

#include "engine/geometry.hpp"
#include "engine/pixmap.hpp"

namespace aircup::art {

inline constexpr double kFlagAspect = 1.5;

// Draws nation `index` (paddle-image order) with the field's top-left corner at `topLeft` and
// `height` pixels high; the field is 1.5 times as wide. Parts outside the pixmap are cut off.
void drawFlag(Pixmap& p, int index, Vec2 topLeft, double height);
std::string_view flagNation(int index);
// Where across the field (0 to 1.5) a round crop of the flag should centre.
double flagFocus(int index);

}  // namespace aircup::art
