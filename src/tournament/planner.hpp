#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/game.hpp"
#include "shell/names.hpp"
#include "tournament/cup.hpp"
#include "tournament/schedule.hpp"
#include "tournament/team_name.hpp"

namespace aircup {

// The group stage's sizes under the names the dump shows them by.
inline constexpr int prevariablegroups = kGroups;
inline constexpr int pregroupsize = kGroupSize;

// The human nations of the cup being played: the nations in `playerlist`.
Humans humansOf(const Game& game);
bool isHuman(const Game& game, TeamName team);

// Who scored on the pitch: the right-hand paddle wmyou (the player's) or the left-hand wmenemy.
enum class Scorer { Player, Enemy };

// The tournament controller. It owns the cup, from the draw to the medals, and adds the flow
// between the tournament screen and the pitch and the drawing of the tournament screen; it
// outlives the switches between the two. Every table carries the game's own name.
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
    // On the tournament screen: the zoom hint's "got it" while it shows, else the next fixture
    // (which a tap anywhere plays) and the forfeit button when it is there.
    void focusTargets(const Game& game, std::vector<FocusTarget>& out) const override;
    void pressed(Game& game, int point) override;
    void released(Game& game, int point) override;
    void keyPressed(Game& game, Key key) override;  // developer keys S, L and R
    void update(Game& game) override;               // clock, blink, pulse, play time
    void endUpdate(Game& game) override;            // slide, full time, tap window
    void beforeDrawing(Game& game) override;        // the legend's counts (screen.cpp)
    void drawEnd(Game& game, Draw& d) override;     // the screen's picture (screen.cpp)
    // The snapshot keeps every table under the names the dump uses.
    void saveFields(nlohmann::json& out) const override;
    void loadFields(Game& game, const nlohmann::json& in) override;

    Cup cup;

    // Catalogue views: each nation's flag, large and small paddle image, opponent rating.
    NationMap<std::string> menusprite, playsprite, playspriteh;
    NationMap<double> skilllevel;

    // Presentation: the pulse of the next fixture's flags and the drawn row positions.
    NationMap<double> msize;
    NationMap<bool> msizeu;
    std::array<NationMap<double>, kGroups> grouprank;

    // Flow.
    bool ischangings = true;
    double cangotoroom = 0;
    double tca = 1;
    bool show = true;
    bool tm = false;
    double playerscore = 0, enemyscore = 0;  // right-hand (player's) and left-hand paddle
    double playtoframe = 0, playtoframeend = 0;
    double playtime = 0;  // microseconds on the pitch in this match
    bool justwonyolo = false;

    // A goal on the pitch, for the score of the match being played.
    void goal(Scorer scorer) { (scorer == Scorer::Player ? playerscore : enemyscore) += 1; }
    // The ball says after every look whether it lingers, which holds the match clock; without a
    // ball the clock runs.
    void ballLingers(bool lingers) { ballLingers_ = lingers; }

    // Decides the computer fixtures up to the next human one (Cup::simulate) and keeps the
    // global counters and the champion up to date.
    void wcrendermatches(Game& game);
    // Records the head fixture from the pitch score: the paddle rule read backwards.
    void wcaddmatch(Game& game);
    // Records the bronze match from the pitch score alike.
    void wcaddmatchbronze(Game& game);

    // Sends the fixture to play to the pitch.
    void handOff(Game& game);
    // The single human player may give up the pending bronze match.
    bool forfeitLive(const Game& game) const;
    // The human nation loses the pending bronze match 0-3; nothing is counted.
    void forfeit(Game& game);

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
    // The match's score by nation, first nation first, for a fixture whose second nation is b:
    // the right-hand paddle played b when b is human, else the first nation.
    Goals pitchGoals(const Game& game, TeamName b) const;
    void readTutorialKeys(Game& game);
};

}  // namespace aircup
