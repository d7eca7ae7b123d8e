/*
 * Plays the group fixtures that no human takes part in, then ranks the groups and seeds the round
 * of 16. mathplanner is a flat queue in which each two neighbours are a fixture. wcrendermatches
 * takes fixtures from its front until a human's turn comes or the queue is empty. Goals pass
 * between the steps through onegoal and twogoal, so goalModel has to run before the result is
 * counted.
 */
#include "shell/globals.hpp"
#include "tournament/goal_model.hpp"
#include "tournament/planner.hpp"

namespace aircup {

namespace {

// Round of 16: group winner g1 meets the runner-up of g2 (groups from 0). The first four
// matches form one half of the bracket, so two nations of one group can meet again only in the
// final or the bronze match.
struct Seed {
    int winnerGroup, runnerUpGroup;
};
constexpr std::array<Seed, 8> kSeeding{{
    {0, 1},
    {2, 3},
    {4, 5},
    {6, 7},
    {1, 0},
    {3, 2},
    {5, 4},
    {7, 6},
}};

// Two wins and a draw make 7.
double points(const Planner& p, TeamName t) {
    return 3 * p.won[t] + p.draw[t];
}

}  // namespace

void Planner::goalModel(Game& game, TeamName a, TeamName b) {
    const Goals goals =
        simulateGoals(game.random(), a.nation().skilllevel2, b.nation().skilllevel2);
    onegoal = goals.first;
    twogoal = goals.second;
}

// Expects the goals of the same a and b in onegoal and twogoal. A decided match is left alone; 1:1
// becomes 2:1 or 1:2.
void Planner::breakTie(Game& game, TeamName a, TeamName b) {
    if (onegoal != twogoal) return;
    if (firstWinsLot(game.random(), a.nation().skilllevel2, b.nation().skilllevel2)) {
        onegoal += 1;
    } else {
        twogoal += 1;
    }
}

void Planner::wcrendermatches(Game& game) {
    onegoal = twogoal = 0;
    const Humans humans(game);
    // The flag stays true through the group stage; once completeGroupStage clears it, calls go
    // straight to the knockout rounds.
    if (!canrenderroundofsixteen) {
        wcrenderelimination(game);
        return;
    }
    // The size is tested first because both front entries are read. A human's fixture stays at the
    // front, which also keeps the group stage from being completed below.
    while (mathplanner.size() > 1 && !humans.has(mathplanner[0]) && !humans.has(mathplanner[1]))
        simulateGroupFixture(game);
    if (mathplanner.empty()) completeGroupStage(game);
}

// A 2:1 gives a a win with 2 scored and 1 against, and b the mirror image. The played counts are
// left to the caller.
void Planner::countGroupResult(TeamName a, TeamName b) {
    if (onegoal == twogoal) {
        draw[a] += 1;
        draw[b] += 1;
    } else if (onegoal > twogoal) {
        won[a] += 1;
        lost[b] += 1;
    } else {
        lost[a] += 1;
        won[b] += 1;
    }
    scored[a] += onegoal;
    scored[b] += twogoal;
    against[b] += onegoal;
    against[a] += twogoal;
}

void Planner::simulateGroupFixture(Game& game) {
    // These are copies, as the erase below removes the entries themselves.
    const TeamName a = mathplanner[0], b = mathplanner[1];
    goalModel(game, a, b);
    countGroupResult(a, b);
    played[a] += 1;
    played[b] += 1;
    Globals& g = globals(game);
    for (TeamName t : {b, a}) {
        if (played[t] > g.largestplayed) g.largestplayed = played[t];
        // Here the lowest count can only fall, so completeGroupStage raises it itself.
        if (played[t] < g.lowestplayed) g.lowestplayed = played[t];
    }
    onegoal = twogoal = 0;
    mathplanner.erase(mathplanner.begin(), mathplanner.begin() + 2);
}

void Planner::completeGroupStage(Game& game) {
    globals(game).lowestplayed = kGroupMatches;
    // Sorting has to come before seeding, which reads places 0 and 1 of each group as winner and
    // runner-up.
    sortGroups();
    roundofsixteen = seedRoundOfSixteen();
    mathplanner.insert(mathplanner.end(), roundofsixteen.begin(), roundofsixteen.end());
    canrenderroundofsixteen = false;
    wcrenderelimination(game);
}

// Compares points, then goal difference, then goals scored: at equal points, 5:3 ranks ahead of
// 3:1. Nations equal on all three give false both ways, and without that the swapping in
// sortGroups would never end.
bool Planner::ranksAhead(TeamName x, TeamName y) const {
    const double px = points(*this, x), py = points(*this, y);
    if (px != py) return px > py;
    const double dx = scored[x] - against[x], dy = scored[y] - against[y];
    if (dx != dy) return dx > dy;
    return scored[x] > scored[y];
}

void Planner::sortGroups() {
    // Neighbour swaps only, so nations equal on every key keep the order they had.
    for (auto& members : group) {
        bool swapped = true;
        while (swapped) {
            swapped = false;
            for (std::size_t i = 0; i + 1 < members.size(); ++i) {
                if (ranksAhead(members[i + 1], members[i])) {
                    std::swap(members[i], members[i + 1]);
                    swapped = true;
                }
            }
        }
    }
}

// Needs sorted groups of at least two nations. Entry {0, 1} adds group[0][0] and then group[1][1],
// so opponents end up side by side, 16 names in all.
std::vector<TeamName> Planner::seedRoundOfSixteen() const {
    std::vector<TeamName> out;
    out.reserve(2 * kSeeding.size());
    for (const Seed& s : kSeeding) {
        out.push_back(group[s.winnerGroup][0]);
        out.push_back(group[s.runnerUpGroup][1]);
    }
    return out;
}

}  // namespace aircup
