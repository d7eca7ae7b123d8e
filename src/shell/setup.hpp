#pragma once

#include "engine/game.hpp"

namespace aircup {

// Registers the game's screens, its global state and its dump members with the engine.
void setupGame(Game& game);

}  // namespace aircup
