#pragma once

#include <string_view>

#include "engine/game.hpp"

namespace aircup {

// Unlocks an achievement once per installation and queues its banner; `hidden` also counts it
// in "hiddens". Opens and closes the store itself. Does nothing while a tournament with more
// than one human nation exists.
void show_achievements(Game& game, std::string_view title, bool hidden);

// The same inside a store the caller holds open; a key of 11 characters set to non-zero also
// counts as unlocked.
void show_achievements2(Game& game, std::string_view title, bool hidden);

}  // namespace aircup
