#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/game.hpp"
#include "shell/names.hpp"
#include "tournament/schedule.hpp"
#include "tournament/team_name.hpp"

namespace aircup {

// The group stage's sizes under the names the dump shows them by.
inline constexpr int prevariablegroups = kGroups;
inline constexpr int pregroupsize = kGroupSize;

// The human nations of this tournament (the global `playerlist`) as a set, for the simulation
// loops that ask about every fixture.
class Humans {
  public:
    explicit Humans(const Game& game);
    bool has(TeamName team) const { return !team.empty() && (bits_ >> team.position()) & 1; }
    bool none() const { return bits_ == 0; }

  private:
    std::uint64_t bits_ = 0;
};

// A nation is human when its name is in `playerlist`.
bool isHuman(const Game& game, TeamName team);

// The tournament controller. It owns a whole cup, from the draw to the medals, and outlives the
// switches between the tournament screen and the pitch. Every table carries the game's own name.
// Groups are indexed from 0: group[0] is group 1, and so are grouprank[0] and the dump.
class Planner final : public Entity {
  public:
    Planner() : Entity(kPlannerType) { persistent = true; }

    // The creation of the tournament: draw, schedule, first simulation run, hints.
    void create(Game& game) override;
    // The flow between the tournament screen and the pitch (flow.cpp).
    void screenStart(Game& game) override;
    void timer(Game& game, int index) override;  // timer 0 sorts the groups
    // Touches count anywhere on the tournament screen and nowhere else.
    bool hitTest(const Game& game, Vec2 p) const override;
    void pressed(Game& game, int point) override;
    void released(Game& game, int point) override;
    void keyPressed(Game& game, Key key) override;  // developer keys S, L and R
    void update(Game& game) override;               // clock, blink, pulse, play time
    void endUpdate(Game& game) override;            // slide, full time, tap window
    void drawEnd(Game& game, Draw& d) override;     // the screen's picture (screen.cpp)
    // The snapshot keeps every table under the names the dump uses.
    void saveFields(nlohmann::json& out) const override;
    void loadFields(Game& game, const nlohmann::json& in) override;

    // Catalogue views; the pot `preteams` is empty once the groups are dealt.
    std::vector<TeamName> preteams;
    NationMap<std::string> menusprite, playsprite, playspriteh;
    NationMap<double> skilllevel;

    // Per-nation counters. Points are 3 x won + draw; knockout matches change only `played`.
    NationMap<double> won, draw, lost, played, scored, against;

    // Presentation: the pulse of the next fixture's flags and the drawn row positions.
    NationMap<double> msize;
    NationMap<bool> msizeu;
    std::array<NationMap<double>, prevariablegroups> grouprank;

    Groups<TeamName> group;  // in each group, index 0 is first place
    // Entries 2k and 2k+1 form the k-th pending fixture; the head pair is the next one.
    std::vector<TeamName> mathplanner;

    // Knockout stage: stage lists and their scores (two numbers per decided match).
    std::vector<TeamName> roundofsixteen, qfinals, sfinals, finals;
    std::vector<double> roundofsixteenscores, qfinalsscores, sfinalsscores, finalsscores;

    // Bronze match.
    TeamName bronze1t, bronze2t;
    double bronze1score = 0, bronze2score = 0;
    TeamName bronzewinner;

    // Flow.
    bool canrenderroundofsixteen = true;
    bool ischangings = true;
    double cangotoroom = 0;
    double tca = 1;
    bool show = true;
    bool tm = false;
    double playerscore = 0, enemyscore = 0;  // right-hand (player's) and left-hand paddle
    double playtoframe = 0, playtoframeend = 0;
    double playtime = 0;  // microseconds on the pitch in this match
    double onegoal = 0, twogoal = 0;
    bool justwonyolo = false;

    // The ball says after every look whether it lingers, which holds the match clock; without a
    // ball the clock runs.
    void ballLingers(bool lingers) { ballLingers_ = lingers; }

    // Tests on the tables.
    bool finalDecided() const { return !finalsscores.empty(); }
    bool bronzePending() const;
    bool finished() const { return finalDecided() && bronze1score + bronze2score > 0; }
    bool hasNextFixture() const { return mathplanner.size() > 1; }
    TeamName nextFirst() const { return hasNextFixture() ? mathplanner[0] : TeamName(); }
    TeamName nextSecond() const { return hasNextFixture() ? mathplanner[1] : TeamName(); }

    // Simulates every fixture up to the first, in queue order, that involves a human nation.
    void wcrendermatches(Game& game);
    // Simulates knockout matches from the head of the queue while neither nation is human.
    void wcrenderelimination(Game& game);
    // The bronze match between two computer nations.
    void renderbronze(Game& game);
    // Records the bronze match from the pitch score (the paddle rule read backwards).
    void wcaddmatchbronze(Game& game);
    // Records the head fixture from the pitch score.
    void wcaddmatch(Game& game);

    // The fixture the next tap plays: the pending bronze match first, else the head fixture.
    std::pair<TeamName, TeamName> fixtureToPlay() const;
    // Sends the fixture to play to the pitch.
    void handOff(Game& game);
    // The single human player may give up the pending bronze match.
    bool forfeitLive(const Game& game) const;
    // The human nation loses the pending bronze match 0-3; nothing is counted.
    void forfeit(Game& game);

    // The goal model for first nation a and second nation b into `onegoal` and `twogoal`.
    void goalModel(Game& game, TeamName a, TeamName b);
    // Gives the extra goal of the weighted lot when `onegoal` equals `twogoal`.
    void breakTie(Game& game, TeamName a, TeamName b);
    // won / draw / lost / scored / against of a group fixture from `onegoal` and `twogoal`;
    // `played` is left to the caller.
    void countGroupResult(TeamName a, TeamName b);
    // A decided knockout match enters the bracket: the winner joins the queue's tail, `played`
    // of both goes up by one, and the new count picks the stage list, score list, bronze nations
    // (deciding an all-computer bronze match at once) or champion. It neither removes the pair
    // from the head nor resets the working goals; the caller does both.
    void knockoutEntry(Game& game, TeamName a, TeamName b);

    // The standings sort of every group: stable, by points, goal difference, goals scored.
    void sortGroups();
    // True when x ranks ahead of y.
    bool ranksAhead(TeamName x, TeamName y) const;
    // The round-of-16 pairings from the sorted groups.
    std::vector<TeamName> seedRoundOfSixteen() const;

    // Per-frame presentation.
    void fixturePulse();
    void rowSlide(const Game& game);
    // Every nation's flag back to scale 1, growing (a fixture is handed to the pitch).
    void resetPulse();
    // Where the row of place 0..3 is drawn on a tournament screen of height h.
    static double rowPosition(double h, int place);

  private:
    // What the ball last said. Never saved: the ball says it again when a snapshot makes it.
    bool ballLingers_ = false;

    void tap(Game& game, Vec2 at);
    void fullTime(Game& game);
    void dealGroups(double screenHeight);
    void buildSchedule();
    void simulateGroupFixture(Game& game);
    void completeGroupStage(Game& game);
    void readTutorialKeys(Game& game);
};

}  // namespace aircup
