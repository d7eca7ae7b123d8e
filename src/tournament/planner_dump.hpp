#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/game.hpp"

namespace aircup {

// The state dump's "planner": null before a tournament exists, else every table by its name.
void dumpPlanner(const Game& game, nlohmann::json& out);

}  // namespace aircup
