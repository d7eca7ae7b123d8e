#pragma once

#include "engine/game.hpp"

namespace aircup {

// Entering the tournament screen: the first entry after the picker creates the tournament.
void createWcmain(Game& game);

}  // namespace aircup
