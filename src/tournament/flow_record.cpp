#include <algorithm>

#include "achievements/unlock.hpp"
#include "engine/approx.hpp"
#include "shell/globals.hpp"
#include "tournament/planner.hpp"

namespace aircup {

namespace {

// The nearby fixtures whose nations tell how far the group stage has come.
constexpr std::size_t kLowestPlayedScan = 32;
constexpr double kInsaneDifficulty = 4.5;

}  // namespace

void Planner::wcaddmatch(Game& game) {
    if (!hasNextFixture()) return;  // nothing was handed to the pitch
    Globals& g = globals(game);
    const Humans humans(game);
    const TeamName a = mathplanner[0], b = mathplanner[1];
    justwonyolo = false;
    // The paddle rule read backwards: the right-hand paddle played B when B is human.
    if (!humans.has(b)) {
        onegoal = playerscore;
        twogoal = enemyscore;
    } else {
        onegoal = enemyscore;
        twogoal = playerscore;
    }
    if (played[b] < kGroupMatches) {
        countGroupResult(a, b);
        played[b] += 1;
        played[a] += 1;
    } else {
        // The knockout entry appends the winner and counts the match for both nations.
        knockoutEntry(game, a, b);
    }
    g.largestplayed = std::max({g.largestplayed, played[b], played[a]});

    g.lowestplayed = played[b];
    const std::size_t scan = std::min(mathplanner.size(), kLowestPlayedScan);
    for (std::size_t i = 0; i < scan; ++i)
        if (played[mathplanner[i]] < g.lowestplayed)
            g.lowestplayed = std::min(played[mathplanner[i]], kGroupMatches);

    if (played[b] == playedAfter(Round::Final)) {
        if (playerscore > enemyscore) {
            justwonyolo = true;
            StoreAccess store(game.store());
            show_achievements2(game, "Won a medal", false);
            show_achievements2(game, "Won the world cup", false);
            if (approxGe(g.dif, kInsaneDifficulty))
                show_achievements2(game, "Won in insane difficulty", false);
            if (g.clean100 != 0) show_achievements2(game, "Never let anything in", false);
        } else {
            // The runner-up's medal.
            show_achievements(game, "Won a medal", false);
        }
    }

    onegoal = twogoal = 0;
    mathplanner.erase(mathplanner.begin(), mathplanner.begin() + 2);
}

}  // namespace aircup
