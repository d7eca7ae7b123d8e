#include "match/score.hpp"

#include "achievements/unlock.hpp"
#include "tournament/planner.hpp"

namespace aircup {

void countGoal(Game& game, Scorer scorer) {
    if (Planner* planner = game.find<Planner>())
        (scorer == Scorer::Player ? planner->playerscore : planner->enemyscore) += 1;
}

void reportLinger(Game& game, bool lingers) {
    if (Planner* planner = game.find<Planner>()) planner->ballLingers(lingers);
}

void offerFirstGoal(Game& game) {
    show_achievements(game, "First goal", /*hidden=*/true);
}

}  // namespace aircup
