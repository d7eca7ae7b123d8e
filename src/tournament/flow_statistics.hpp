#pragma once

#include "engine/game.hpp"

namespace aircup {

class Planner;

// The single player's lifetime statistics and the achievements they unlock, after a match
// played to full time has been recorded and the simulation has caught up. The banners queue
// in the order of the checks.
void countMatchStatistics(Game& game, const Planner& planner);

}  // namespace aircup
