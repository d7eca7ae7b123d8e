#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/random.hpp"
#include "tournament/goal_model.hpp"
#include "tournament/schedule.hpp"
#include "tournament/team_name.hpp"

namespace aircup {

// The human nations of a cup (the global `playerlist`) as a set, for the simulation loops that
// ask about every fixture.
class Humans {
  public:
    Humans() = default;
    explicit Humans(const std::vector<std::string>& playerlist);
    bool has(TeamName team) const { return !team.empty() && (bits_ >> team.position()) & 1; }
    bool none() const { return bits_ == 0; }

  private:
    std::uint64_t bits_ = 0;
};

// A fixture with its score, first nation first.
struct Result {
    TeamName first, second;
    Goals goals;
    bool final = false;  // its winner is the champion

    TeamName winner() const { return goals.first > goals.second ? first : second; }
    TeamName loser() const { return goals.first > goals.second ? second : first; }
};

// The counts of matches played that the tournament screen's legend tells: the most any nation
// has played, and the fewest among the nations of the fixtures near the head of the queue (the
// globals `largestplayed` and `lowestplayed`).
struct PlayedRange {
    double largest = 0;
    double lowest = 0;
};

// One cup's tables and rules as a plain value: the draw, the schedule, the simulation of
// computer fixtures, the standings, the recording of a result and the knockout. It is handed its
// random source and the human nations and returns what it decided; the tournament controller
// owns one and adds the flow between the screens and the drawing. Every table carries the name
// the state dump shows it by. Groups are indexed from 0: group[0] is group 1.
class Cup {
  public:
    // The pot, in catalogue order until the draw shuffles it; empty once the groups are dealt.
    std::vector<TeamName> preteams;

    // Per-nation counters. Points are 3 x won + draw; knockout matches change only `played`.
    NationMap<double> won, draw, lost, played, scored, against;

    Groups<TeamName> group;  // in each group, index 0 is first place
    // Entries 2k and 2k+1 form the k-th pending fixture; the head pair is the next one.
    std::vector<TeamName> mathplanner;

    // Knockout stage: round lists and their scores (two numbers per decided match).
    std::vector<TeamName> roundofsixteen, qfinals, sfinals, finals;
    std::vector<double> roundofsixteenscores, qfinalsscores, sfinalsscores, finalsscores;

    // Bronze match.
    TeamName bronze1t, bronze2t;
    double bronze1score = 0, bronze2score = 0;
    TeamName bronzewinner;

    bool canrenderroundofsixteen = true;  // the group stage is still on

    // A new cup: every table empty, the nations dealt into the groups in catalogue order or,
    // when `shuffle`, in a random one, and the group fixtures scheduled.
    void start(Random& random, bool shuffle);

    // Decides every fixture up to the first, in queue order, that involves a human nation. A
    // group stage that ends on the way is sorted and seeded into the round of 16, which goes on
    // alike. Returns the fixtures decided, in order.
    std::vector<Result> simulate(Random& random, const Humans& humans, PlayedRange& range);
    // Records the head fixture with the score it was played to and takes it off the queue. A
    // knockout match must be decided; its winner joins the queue's tail, and a semi-final that
    // leaves two computer nations for the bronze match decides that one at once.
    Result recordHead(Goals goals, Random& random, const Humans& humans, PlayedRange& range);
    // Records the bronze match with the score it was played to.
    Result recordBronze(Goals goals);

    bool finalDecided() const { return !finalsscores.empty(); }
    bool bronzePending() const;
    bool finished() const { return finalDecided() && bronze1score + bronze2score > 0; }
    bool hasNextFixture() const { return mathplanner.size() > 1; }
    TeamName nextFirst() const { return hasNextFixture() ? mathplanner[0] : TeamName(); }
    TeamName nextSecond() const { return hasNextFixture() ? mathplanner[1] : TeamName(); }
    // The fixture to play next: the pending bronze match first, else the head fixture.
    std::pair<TeamName, TeamName> fixtureToPlay() const;
    // The standings sort of every group: stable, by points, goal difference, goals scored.
    void sortGroups();
    // True when x ranks ahead of y.
    bool ranksAhead(TeamName x, TeamName y) const;
    // The round-of-16 pairings from the sorted groups.
    std::vector<TeamName> seedRoundOfSixteen() const;

  private:
    Result decide(Random& random, TeamName a, TeamName b, bool mustHaveWinner) const;
    void countGroupResult(const Result& r);
    void countKnockoutResult(Result& r, Random& random, const Humans& humans);
    void popHead();
};

}  // namespace aircup
