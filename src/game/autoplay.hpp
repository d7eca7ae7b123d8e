#pragma once

#include <memory>

#include "engine/game.hpp"

namespace aircup {

// The built-in player (--autoplay): it plays by queueing the touches a person would make, one
// screen at a time, and does nothing on a screen it has no play for.
std::unique_ptr<Autopilot> makeAutopilot();

}  // namespace aircup
