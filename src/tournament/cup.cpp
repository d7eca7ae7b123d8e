/*
 * Runs a cup from the draw to the final on one queue, mathplanner, whose first two entries are the
 * next fixture. start() deals the groups and fills the queue; simulate() then decides computer
 * fixtures until a human one heads it, and recordHead() enters the score of that one, after which
 * simulate() can go on. Group results feed the standings, while knockout winners return to the
 * queue's tail, so each round builds the next. The `played` counts tell the rounds apart and must
 * be kept exact. The bronze match stays outside the queue.
 */
#include "tournament/cup.hpp"

#include <algorithm>
#include <array>

namespace aircup {

namespace {

// Round of 16: group winner g1 meets the runner-up of g2 (groups from 0). The first four
// matches form one half of the bracket, so two nations of one group can meet again only in the
// final or the bronze match.
struct Seed {
    int winnerGroup, runnerUpGroup;
};
// {0, 1} pairs the first of group[0] with the second of group[1]; its mirror {1, 0} stands four
// matches later, in the other half.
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

// How many fixtures near the head of the queue tell how far the group stage has come.
constexpr std::size_t kLowestPlayedScan = 32;

double points(const Cup& c, TeamName t) {
    return 3 * c.won[t] + c.draw[t];
}

}  // namespace

Humans::Humans(const std::vector<std::string>& playerlist) {
    for (const std::string& name : playerlist) {
        const TeamName t(name);
        // One bit for each nation, so a name listed twice counts once and an empty one is skipped.
        if (!t.empty()) bits_ |= std::uint64_t{1} << t.position();
    }
}

void Cup::start(Random& random, bool shuffle) {
    preteams.clear();
    for (int i = 0; i < kNations; ++i)
        preteams.push_back(TeamName::atCatalogue(i));
    if (shuffle) random.shuffle(preteams);
    for (auto* counter : {&won, &draw, &lost, &played, &scored, &against})
        counter->fill(0);
    group = dealGroups(preteams);
    preteams.erase(preteams.begin(), preteams.begin() + kGroups * kGroupSize);
    mathplanner = groupSchedule(group);
    for (auto* list : {&roundofsixteen, &qfinals, &sfinals, &finals})
        list->clear();
    for (auto* scores : {&roundofsixteenscores, &qfinalsscores, &sfinalsscores, &finalsscores})
        scores->clear();
    bronze1t = bronze2t = bronzewinner = TeamName();
    bronze1score = bronze2score = 0;
    // Tells simulate() that the queue holds group fixtures, where draws are allowed.
    canrenderroundofsixteen = true;
}

// Changes no table; the caller counts the result. With mustHaveWinner a 1:1 ends as 2:1 or 1:2.
Result Cup::decide(Random& random, TeamName a, TeamName b, bool mustHaveWinner) const {
    const double ra = a.nation().skilllevel2, rb = b.nation().skilllevel2;
    Result r{a, b, simulateGoals(random, ra, rb)};
    // A knockout match cannot end level: a weighted lot gives one side the deciding goal.
    if (mustHaveWinner && r.goals.first == r.goals.second) {
        if (firstWinsLot(random, ra, rb)) {
            r.goals.first += 1;
        } else {
            r.goals.second += 1;
        }
    }
    return r;
}

std::vector<Result> Cup::simulate(Random& random, const Humans& humans, PlayedRange& range) {
    std::vector<Result> decided;
    auto computersOnly = [&] {
        // The size test also ends the knockout: after the final only the champion is left in the
        // queue.
        return mathplanner.size() > 1 && !humans.has(mathplanner[0]) && !humans.has(mathplanner[1]);
    };
    if (canrenderroundofsixteen) {
        while (computersOnly()) {
            const Result r = decide(random, mathplanner[0], mathplanner[1], false);
            countGroupResult(r);
            played[r.first] += 1;
            played[r.second] += 1;
            for (TeamName t : {r.second, r.first}) {
                if (played[t] > range.largest) range.largest = played[t];
                if (played[t] < range.lowest) range.lowest = played[t];
            }
            popHead();
            decided.push_back(r);
        }
        // A queue that still holds fixtures has a human one at its head. An empty one means the
        // group stage is over, also when recordHead() took the last fixture before this call.
        if (!mathplanner.empty()) return decided;
        // The loop above can only lower this value, so the finished stage sets it outright.
        range.lowest = kGroupMatches;
        // Seeding reads places 0 and 1 of each group, so the sort must come first.
        sortGroups();
        roundofsixteen = seedRoundOfSixteen();
        mathplanner.insert(mathplanner.end(), roundofsixteen.begin(), roundofsixteen.end());
        canrenderroundofsixteen = false;
    }
    // Winners join the queue while this loop runs, so without human nations left one call goes
    // through to the final.
    while (computersOnly()) {
        Result r = decide(random, mathplanner[0], mathplanner[1], true);
        countKnockoutResult(r, random, humans);
        popHead();
        decided.push_back(r);
    }
    return decided;
}

Result Cup::recordHead(Goals goals, Random& random, const Humans& humans, PlayedRange& range) {
    Result r{mathplanner[0], mathplanner[1], goals};
    const TeamName a = r.first, b = r.second;
    // Read before this match is counted: a nation's last group match still shows one less than
    // kGroupMatches, a round-of-16 match exactly kGroupMatches.
    if (played[b] < kGroupMatches) {
        countGroupResult(r);
        played[b] += 1;
        played[a] += 1;
    } else {
        countKnockoutResult(r, random, humans);
    }
    range.largest = std::max({range.largest, played[b], played[a]});
    range.lowest = played[b];
    // The limit counts queue entries, two to a fixture. The head pair is still among them, as
    // popHead() comes later.
    const std::size_t scan = std::min(mathplanner.size(), kLowestPlayedScan);
    for (std::size_t i = 0; i < scan; ++i)
        if (played[mathplanner[i]] < range.lowest)
            range.lowest = std::min(played[mathplanner[i]], kGroupMatches);
    popHead();
    return r;
}

// Changes neither the nation counters nor the queue, since the semi-final losers never rejoin it.
Result Cup::recordBronze(Goals goals) {
    const Result r{bronze1t, bronze2t, goals};
    bronze1score = goals.first;
    bronze2score = goals.second;
    bronzewinner = r.winner();
    return r;
}

// Leaves `played` to the callers, unlike countKnockoutResult(), which raises it itself.
void Cup::countGroupResult(const Result& r) {
    const TeamName a = r.first, b = r.second;
    const double ga = r.goals.first, gb = r.goals.second;
    if (ga == gb) {
        draw[a] += 1;
        draw[b] += 1;
    } else if (ga > gb) {
        won[a] += 1;
        lost[b] += 1;
    } else {
        lost[a] += 1;
        won[b] += 1;
    }
    scored[a] += ga;
    scored[b] += gb;
    against[b] += ga;
    against[a] += gb;
}

// The winner joins the queue's tail and `played` of both goes up by one; the new count tells
// the round, and so the list the winner enters and the scores the match joins.
void Cup::countKnockoutResult(Result& r, Random& random, const Humans& humans) {
    // The score must not be level, or winner() would name the second nation.
    const TeamName winner = r.winner();
    // Winners queue up in match order, so those of the first two round-of-16 matches become
    // neighbours and meet in the first quarter-final.
    mathplanner.push_back(winner);
    played[r.second] += 1;
    played[r.first] += 1;
    const double round = played[r.second];
    auto scores = [&](std::vector<double>& list) {
        list.push_back(r.goals.first);
        list.push_back(r.goals.second);
    };
    if (round == playedAfter(Round::RoundOfSixteen)) {
        qfinals.push_back(winner);
        scores(roundofsixteenscores);
    } else if (round == playedAfter(Round::QuarterFinal)) {
        sfinals.push_back(winner);
        scores(qfinalsscores);
    } else if (round == playedAfter(Round::SemiFinal)) {
        finals.push_back(winner);
        (bronze1t.empty() ? bronze1t : bronze2t) = r.loser();
        scores(sfinalsscores);
        // bronze2t is filled by the second semi-final, so the first one never gets past this test.
        // The bronze result goes into the bronze fields only and is not in the list simulate()
        // returns.
        if (!bronze2t.empty() && !humans.has(bronze1t) && !humans.has(bronze2t))
            recordBronze(decide(random, bronze1t, bronze2t, true).goals);
    } else if (round == playedAfter(Round::Final)) {
        // Set through the reference, so the result handed back to the caller carries the mark.
        r.final = true;
        scores(finalsscores);
    }
}

void Cup::popHead() {
    mathplanner.erase(mathplanner.begin(), mathplanner.begin() + 2);
}

bool Cup::bronzePending() const {
    // A goal sum of 0 stands for "not played yet", so a bronze match recorded as 0:0 would stay
    // pending.
    return !bronze1t.empty() && !bronze2t.empty() && bronze1score + bronze2score == 0;
}

std::pair<TeamName, TeamName> Cup::fixtureToPlay() const {
    // With a human in the bronze match, it is offered before the final waiting in the queue.
    if (bronzePending()) return {bronze1t, bronze2t};
    return {nextFirst(), nextSecond()};
}

bool Cup::ranksAhead(TeamName x, TeamName y) const {
    const double px = points(*this, x), py = points(*this, y);
    if (px != py) return px > py;
    const double dx = scored[x] - against[x], dy = scored[y] - against[y];
    if (dx != dy) return dx > dy;
    // Must be false for a full tie: if both directions were true, sortGroups() would swap the same
    // pair for ever.
    return scored[x] > scored[y];
}

void Cup::sortGroups() {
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

// Lists each pair side by side, the layout mathplanner needs for its fixtures.
std::vector<TeamName> Cup::seedRoundOfSixteen() const {
    std::vector<TeamName> out;
    out.reserve(2 * kSeeding.size());
    for (const Seed& s : kSeeding) {
        out.push_back(group[s.winnerGroup][0]);
        out.push_back(group[s.runnerUpGroup][1]);
    }
    return out;
}

}  // namespace aircup
