#pragma once

#include "engine/game.hpp"

namespace aircup {

enum class Scorer { Player, Enemy };  // the right paddle wmyou, the left paddle wmenemy

// A goal into the tournament controller's score of the match being played. Without a
// controller (a pitch on its own) the goal still plays out on the pitch.
void countGoal(Game& game, Scorer scorer);
// Whether the ball lingers, for the controller's match clock.
void reportLinger(Game& game, bool lingers);
// Every goal of the human paddle offers "First goal"; the unlock shows it once ever.
void offerFirstGoal(Game& game);

}  // namespace aircup
