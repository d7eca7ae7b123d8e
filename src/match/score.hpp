#pragma once

#include "engine/game.hpp"
#include "tournament/planner.hpp"

namespace aircup {

// A goal, reported once by the ball: into the tournament controller's score of the match being
// played, spoiling a clean sheet when the opponent scored, and offering "First goal" (which the
// unlock shows once ever) when the player did. Without a controller (a pitch on its own) the
// goal still plays out on the pitch.
void reportGoal(Game& game, Scorer scorer);
// Whether the ball lingers, for the controller's match clock.
void reportLinger(Game& game, bool lingers);

}  // namespace aircup
