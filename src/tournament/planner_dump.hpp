#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/game.hpp"

namespace aircup {

class Planner;

// The state dump's "planner": null before a tournament exists, else every table by its name.
void dumpPlanner(const Game& game, nlohmann::json& out);

// Every table of the controller by its name, as the dump shows it and the snapshot keeps it.
nlohmann::json plannerTables(const Planner& planner);
// The tables back from plannerTables; throws on a record that is not one.
void loadPlannerTables(Planner& planner, const nlohmann::json& tables);

}  // namespace aircup
