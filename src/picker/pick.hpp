#pragma once

#include <string_view>

#include "engine/game.hpp"

namespace aircup {

// Picks a nation for the player whose turn it is. A nation already taken is ignored. With
// several players the pick asks for a player name first and goes on when it is answered.
void pickNation(Game& game, std::string_view nation);

// Several players: starts the cup once at least two are registered. True when it did.
bool startSeveralPlayers(Game& game);

}  // namespace aircup
