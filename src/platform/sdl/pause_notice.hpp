#pragma once

#include "engine/draw.hpp"

namespace aircup::sdl {

// What a paused game shows over its last picture, in display pixels, in the dialogs' face.
void drawPauseNotice(Draw& draw, Vec2 display);

}  // namespace aircup::sdl
