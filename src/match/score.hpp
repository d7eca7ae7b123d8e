#pragma once

#include "engine/game.hpp"

namespace aircup {

enum class Scorer { Player, Enemy };  // the right paddle wmyou, the left paddle wmenemy

// What the pitch tells the tournament controller, which keeps the score and the achievements.
// The controller is looked up by type; without one (a pitch on its own) a goal still plays out.
class MatchHost {
  public:
    virtual ~MatchHost() = default;
    virtual void addGoal(Game& game, Scorer scorer) = 0;
    virtual void unlockFirstGoal(Game& game) = 0;
};

void countGoal(Game& game, Scorer scorer);
void offerFirstGoal(Game& game);

}  // namespace aircup
