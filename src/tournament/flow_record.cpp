/*
 * Carries the outcome of cup fixtures into the shared globals and unlocks the medals. The played
 * counters are copied out of Globals, handed to the cup and copied back afterwards, while crown
 * stores champion and runner-up when a result is the final. For matches from the pitch, pitchGoals
 * first turns the paddle scores into first-nation, second-nation order.
 */
#include "achievements/unlock.hpp"
#include "engine/approx.hpp"
#include "shell/globals.hpp"
#include "tournament/planner.hpp"

namespace aircup {

namespace {

constexpr double kInsaneDifficulty = 4.5;
constexpr const char* kMedal = "Won a medal";

// The globals that count matches played, as the cup's steps take and update them.
PlayedRange counters(const Globals& g) {
    return {g.largestplayed, g.lowestplayed};
}
void keepCounters(Globals& g, const PlayedRange& range) {
    g.largestplayed = range.largest;
    g.lowestplayed = range.lowest;
}

// A decided final names the champion and the runner-up.
void crown(Globals& g, const Result& r) {
    if (!r.final) return;
    g.winnerteam = r.winner().str();
    g.secteam = r.loser().str();
}

}  // namespace

// With playerscore 3 and enemyscore 1, a human b gives {1, 3}; otherwise the result is {3, 1}.
Goals Planner::pitchGoals(const Game& game, TeamName b) const {
    if (!humansOf(game).has(b)) return {playerscore, enemyscore};
    return {enemyscore, playerscore};
}

void Planner::wcrendermatches(Game& game) {
    Globals& g = globals(game);
    PlayedRange range = counters(g);
    for (const Result& r : cup.simulate(game.random(), humansOf(game), range))
        crown(g, r);
    keepCounters(g, range);
}

void Planner::wcaddmatch(Game& game) {
    if (!cup.hasNextFixture()) return;  // nothing was handed to the pitch
    Globals& g = globals(game);
    // Cleared for each recorded fixture, so countMatchStatistics does not count an earlier cup win
    // again.
    justwonyolo = false;
    PlayedRange range = counters(g);
    const Result r =
        cup.recordHead(pitchGoals(game, cup.nextSecond()), game.random(), humansOf(game), range);
    keepCounters(g, range);
    crown(g, r);
    if (!r.final) return;
    if (playerscore > enemyscore) {
        justwonyolo = true;
        StoreAccess store(game.store());
        show_achievements2(game, kMedal, false);
        show_achievements2(game, "Won the world cup", false);
        if (approxGe(g.dif, kInsaneDifficulty))
            show_achievements2(game, "Won in insane difficulty", false);
        if (g.clean100 != 0) show_achievements2(game, "Never let anything in", false);
    } else {
        // The runner-up's medal.
        show_achievements(game, kMedal, false);
    }
}

void Planner::wcaddmatchbronze(Game& game) {
    // The cup gets no counters here, so the bronze match leaves largestplayed and lowestplayed as
    // they were.
    const Result r = cup.recordBronze(pitchGoals(game, cup.bronze2t));
    if (humansOf(game).has(r.winner())) show_achievements(game, kMedal, false);
}

}  // namespace aircup
