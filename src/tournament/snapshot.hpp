#pragma once

#include "engine/game.hpp"

namespace aircup {

// The developer snapshot "savegame" in the data folder: the whole running game as JSON.
// Saving happens at the end of the frame's logic; loading replaces the running game there too.
// A missing, truncated or foreign file is refused with one line on standard error and no change.
void saveSnapshot(Game& game);
void loadSnapshot(Game& game);

}  // namespace aircup
