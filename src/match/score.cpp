/*
 * Passes ball events to whichever Planner the game holds at that moment, skipping it when there is
 * none, while the goal's achievement side runs either way.
 */
#include "match/score.hpp"

#include "achievements/unlock.hpp"
#include "shell/globals.hpp"

namespace aircup {

void reportGoal(Game& game, Scorer scorer) {
    if (Planner* planner = game.find<Planner>()) planner->goal(scorer);
    Globals& g = globals(game);
    if (scorer == Scorer::Enemy)
        g.clean100 = 0;
    else if (g.havescoredfirstgoal == 0)
        show_achievements(game, "First goal", /*hidden=*/true);
}

void reportLinger(Game& game, bool lingers) {
    if (Planner* planner = game.find<Planner>()) planner->ballLingers(lingers);
}

}  // namespace aircup
