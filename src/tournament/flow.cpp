#include <algorithm>
#include <string_view>

#include "engine/approx.hpp"
#include "shell/globals.hpp"
#include "shell/layout.hpp"
#include "shell/names.hpp"
#include "tournament/flow_geometry.hpp"
#include "tournament/flow_statistics.hpp"
#include "tournament/planner.hpp"
#include "tournament/screen.hpp"
#include "tournament/snapshot.hpp"

namespace aircup {

namespace {

// A release within this many frames of its press is a tap; a longer hold belongs to the lens.
constexpr double kTapWindowFrames = 16;
constexpr double kBlinkStep = 0.03;
constexpr double kClockFramesPerSecond = 50;
// A frame far longer than this was time spent away (stopped in the background, minimised),
// not time played; it counts only this much towards the play time.
constexpr std::int64_t kLongestCountedFrameMicros = 100000;
constexpr int kSortTimer = 0;
constexpr double kForfeitWinnerGoals = 3;

bool onScreen(const Game& game, std::string_view name) {
    return game.screen() == name;
}

}  // namespace

void Planner::screenStart(Game& game) {
    // The tournament screen's view spans its whole height already: the engine sizes the main
    // view from the screen, so only the pitch has work to do here.
    if (!onScreen(game, kPitchScreen)) return;
    playerscore = enemyscore = 0;
    playtoframe = 0;
    playtoframeend = globals(game).playsec * kClockFramesPerSecond;
    playtime = 0;
}

void Planner::timer(Game&, int index) {
    if (index == kSortTimer) cup.sortGroups();
}

bool Planner::hitTest(const Game& game, Vec2) const {
    return onScreen(game, kTournamentScreen);
}

void Planner::focusTargets(const Game& game, std::vector<FocusTarget>& out) const {
    constexpr int kPlayFirst = 2;
    if (!onScreen(game, kTournamentScreen)) return;
    if (globals(game).haveshownzoomtut == 0) {
        out.push_back({gotItArea(game), kPlayFirst});
        return;
    }
    out.push_back({nextFixtureArea(game), kPlayFirst});
    if (forfeitLive(game)) out.push_back({forfeitArea(game)});
}

void Planner::pressed(Game&, int) {
    cangotoroom = kTapWindowFrames;
}

void Planner::released(Game& game, int point) {
    tap(game, game.touchPos(point));
}

void Planner::keyPressed(Game& game, Key key) {
    if (!onScreen(game, kTournamentScreen) && !onScreen(game, kPitchScreen)) return;
    if (game.developerKey(key, letterKey('s'))) saveSnapshot(game);
    if (game.developerKey(key, letterKey('l'))) loadSnapshot(game);
    if (game.developerKey(key, letterKey('r'))) game.restart();
}

void Planner::update(Game& game) {
    tm = ballLingers_;
    const bool onPitch = onScreen(game, kPitchScreen);
    if (onPitch && !tm) playtoframe += 1;
    tca -= kBlinkStep;
    if (approxLe(tca, 0)) tca = 1;
    fixturePulse();
    if (onPitch) {
        const std::int64_t micros = game.clock().lastFrameMicros();
        playtime +=
            static_cast<double>(std::clamp<std::int64_t>(micros, 0, kLongestCountedFrameMicros));
    }
}

void Planner::endUpdate(Game& game) {
    rowSlide(game);
    if (onScreen(game, kPitchScreen) && approxGe(playtoframe, playtoframeend)) fullTime(game);
    cangotoroom -= 1;
}

void Planner::fullTime(Game& game) {
    // A knockout match cannot end level: it goes on until the next goal decides it. The head
    // nation has not had this match counted yet, so all its group matches are behind it.
    const bool knockout =
        !cup.mathplanner.empty() && cup.played[cup.mathplanner[0]] >= kGroupMatches;
    if (playerscore == enemyscore && knockout) return;
    Globals& g = globals(game);
    if (g.bronzematch != 0) {
        wcaddmatchbronze(game);
    } else {
        wcaddmatch(game);
    }
    wcrendermatches(game);
    timers[kSortTimer] = 1;
    if (g.playerlist.size() == 1) countMatchStatistics(game, *this);
    game.gotoScreen(kTournamentScreen);
}

void Planner::tap(Game& game, Vec2 at) {
    // The quit button takes its own releases: lifting a finger on it never starts a match.
    if (const Entity* quit = game.findType(kQuitButtonType); quit && quit->hitTest(game, at))
        return;
    Globals& g = globals(game);
    const bool forfeitHit = forfeitLive(game) && hitsForfeit(game, at);
    if (cangotoroom > 0 && g.haveshownzoomtut != 0) {
        if (forfeitHit) {
            forfeit(game);
        } else {
            g.playtutorial = 1;
            if (cup.finished()) {
                if (show) {
                    show = false;
                } else {
                    game.restart();
                }
            } else {
                handOff(game);
            }
        }
    }
    // After the step above, so the release that dismisses the hint starts nothing.
    if (g.haveshownzoomtut == 0 && hitsGotIt(game, at)) g.haveshownzoomtut = 1;
}

void Planner::handOff(Game& game) {
    const auto [a, b] = cup.fixtureToPlay();
    if (a.empty() || b.empty()) return;
    Globals& g = globals(game);
    const Humans humans = humansOf(game);
    g.bronzematch = cup.bronzePending() ? 1 : 0;
    g.multiplayer = humans.has(a) && humans.has(b) ? 1 : 0;
    // The right-hand paddle is the player's: B when B is human, else A.
    const TeamName right = humans.has(b) ? b : a;
    const TeamName left = right == b ? a : b;
    const bool small = layoutOf(game) == Layout::Small;
    const NationMap<std::string>& images = small ? playspriteh : playsprite;
    g.playersprite = images[right];
    g.enemysprite = images[left];
    resetPulse();
    if (!small) playSound(game, "sound_click");
    game.gotoScreen(kPitchScreen);
}

bool Planner::forfeitLive(const Game& game) const {
    const auto& list = globals(game).playerlist;
    if (list.size() != 1 || !cup.bronzePending()) return false;
    const TeamName human(list.front());
    return human == cup.bronze1t || human == cup.bronze2t;
}

void Planner::forfeit(Game& game) {
    playerscore = 0;
    enemyscore = kForfeitWinnerGoals;
    wcaddmatchbronze(game);
    wcrendermatches(game);
    timers[kSortTimer] = 1;
}

}  // namespace aircup
