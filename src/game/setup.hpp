#pragma once

#include "engine/assets.hpp"
#include "engine/game.hpp"

namespace aircup {

// The composition root: the one place that knows every subsystem. A platform fills an asset
// registry with buildGameAssets, makes a Game over its services and hands it to setupGame.

// Every image, font and sound the game names, drawn and synthesised by the game itself.
void buildGameAssets(AssetRegistry& assets);

// The game's icon for a window, `size` pixels square.
Pixmap gameIcon(const AssetRegistry& assets, int size);

// Registers the screens, the global state, the members of the state dump, every entity a
// snapshot may make again, and the built-in player.
void setupGame(Game& game);

}  // namespace aircup
