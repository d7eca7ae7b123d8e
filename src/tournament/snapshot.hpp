#pragma once

#include "engine/game.hpp"

namespace aircup {

// The developer snapshot "savegame" in the data folder: the whole running game as JSON, with
// the names the state dump uses. Both keys act at the end of the frame: saving writes the file
// and lays the physics world out again from it, so the running game and a game loaded from the
// file go on alike; loading replaces the running game and lifts the fingers held over it. A
// missing, truncated or foreign file, or one that cannot be written, is reported in one line on
// standard error and changes nothing.
void saveSnapshot(Game& game);
void loadSnapshot(Game& game);

// Tells the snapshot how to make the controller and the lens again.
void registerTournamentEntities(Game& game);

}  // namespace aircup
