/*
 * Moves the knockout forward through the queue mathplanner, whose front two entries are the next
 * fixture. Computer fixtures are decided on the spot, and knockoutEntry files each winner under
 * its round and puts it at the back of the queue, where it waits for its next opponent. The bronze
 * match stays outside the queue.
 */
#include "achievements/unlock.hpp"
#include "shell/globals.hpp"
#include "tournament/planner.hpp"

namespace aircup {

namespace {

constexpr const char* kMedal = "Won a medal";

}  // namespace

void Planner::wcrenderelimination(Game& game) {
    const Humans humans(game);
    // Stops at a fixture with a human nation, or when a single entry is left.
    while (mathplanner.size() > 1 && !humans.has(mathplanner[0]) && !humans.has(mathplanner[1])) {
        const TeamName a = mathplanner[0], b = mathplanner[1];
        goalModel(game, a, b);
        // Ties must be broken first, because knockoutEntry would give a level score to b.
        breakTie(game, a, b);
        knockoutEntry(game, a, b);
        onegoal = twogoal = 0;
        // From A, B, C, D, a win by A leaves C, D, A; a win by C then leaves A, C as the next
        // fixture.
        mathplanner.erase(mathplanner.begin(), mathplanner.begin() + 2);
    }
}

void Planner::knockoutEntry(Game& game, TeamName a, TeamName b) {
    const bool firstWon = onegoal > twogoal;
    const TeamName winner = firstWon ? a : b;
    const TeamName loser = firstWon ? b : a;
    mathplanner.push_back(winner);
    played[b] += 1;
    played[a] += 1;
    // Read after the increment: a quarter-final brings the count to 3 + 2 = 5, which selects its
    // branch below.
    const double stage = played[b];
    auto scores = [&](std::vector<double>& list) {
        list.push_back(onegoal);
        list.push_back(twogoal);
    };
    if (stage == playedAfter(Round::RoundOfSixteen)) {
        qfinals.push_back(winner);
        scores(roundofsixteenscores);
    } else if (stage == playedAfter(Round::QuarterFinal)) {
        sfinals.push_back(winner);
        scores(qfinalsscores);
    } else if (stage == playedAfter(Round::SemiFinal)) {
        finals.push_back(winner);
        (bronze1t.empty() ? bronze1t : bronze2t) = loser;
        scores(sfinalsscores);
        const Humans humans(game);
        // The second semi-final fills bronze2t, so the bronze match is simulated then, unless a
        // human nation plays in it.
        if (!bronze2t.empty() && !humans.has(bronze1t) && !humans.has(bronze2t)) renderbronze(game);
    } else if (stage == playedAfter(Round::Final)) {
        Globals& g = globals(game);
        g.winnerteam = winner.str();
        g.secteam = loser.str();
        scores(finalsscores);
    }
}

void Planner::renderbronze(Game& game) {
    onegoal = twogoal = 0;
    goalModel(game, bronze1t, bronze2t);
    breakTie(game, bronze1t, bronze2t);
    bronze1score = onegoal;
    bronze2score = twogoal;
    bronzewinner = onegoal > twogoal ? bronze1t : bronze2t;
}

void Planner::wcaddmatchbronze(Game& game) {
    const Humans humans(game);
    // The right-hand paddle played bronze2t when it is human, else bronze1t.
    if (!humans.has(bronze2t)) {
        onegoal = playerscore;
        twogoal = enemyscore;
    } else {
        onegoal = enemyscore;
        twogoal = playerscore;
    }
    bronze1score = onegoal;
    bronze2score = twogoal;
    bronzewinner = onegoal > twogoal ? bronze1t : bronze2t;
    if (humans.has(bronzewinner)) show_achievements(game, kMedal, false);
}

}  // namespace aircup
