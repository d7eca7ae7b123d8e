/*
 * Sets up a new cup and animates how the tournament screen shows it. create fills the image and
 * rating tables, starts the cup, places the rows and lets the computer fixtures run up to the
 * first human one. After that, fixturePulse changes the flag scales in msize and rowSlide moves
 * the row heights in grouprank towards the sorted places, both of which the screen reads when it
 * draws.
 */
#include "tournament/planner.hpp"

#include <algorithm>
#include <cmath>

#include "engine/approx.hpp"
#include "shell/globals.hpp"
#include "shell/store_keys.hpp"

namespace aircup {

namespace {

// Group table rows: three quarters down the screen, a twelfth of the rest apart, with a gap
// after the two qualifying places.
constexpr double kRowTop = 3.0 / 4;
constexpr double kRowMargin = 128;
constexpr double kRowSpacingDivisor = 12;
constexpr double kQualifierGap = 8;
constexpr double kRowLift = 6;

constexpr double kSlideSnap = 6;
constexpr double kSlideStep = 5;

constexpr double kPulseStep = 0.02;
constexpr double kPulseLargest = 1.3;
constexpr double kPulseSmallest = 1;

constexpr const char* kKeyPlayTutorial = "playtut";
constexpr const char* kKeyZoomTutorial = "zoomtut";

}  // namespace

Humans humansOf(const Game& game) {
    return Humans(globals(game).playerlist);
}

bool isHuman(const Game& game, TeamName team) {
    return humansOf(game).has(team);
}

// For h = 848 the rows are 60 apart and places 0 to 3 lie at 630, 690, 758 and 818, the gap of 8
// coming before place 2.
double Planner::rowPosition(double h, int place) {
    return h * kRowTop + place * (h - kRowMargin) / kRowSpacingDivisor +
           (place >= 2 ? kQualifierGap : 0) - kRowLift;
}

void Planner::create(Game& game) {
    Globals& g = globals(game);
    // Must be zeroed before wcrendermatches below, which takes these counters as its starting
    // values.
    g.largestplayed = 0;
    g.lowestplayed = 0;

    for (int i = 0; i < kNations; ++i) {
        const TeamName t = TeamName::atCatalogue(i);
        menusprite[t] = flagImage(t.name());
        playsprite[t] = largePaddleImage(t.name());
        playspriteh[t] = smallPaddleImage(t.name());
        skilllevel[t] = t.nation().skilllevel;
    }
    cup.start(game.random(), g.rando != 0);

    msize.fill(1);
    msizeu.fill(true);
    // Rows start at their dealt slots, before any result is sorted in. sortGroups then reorders
    // the groups without touching grouprank, so rowSlide has a distance to animate.
    for (int gi = 0; gi < kGroups; ++gi) {
        grouprank[gi].fill(0);
        for (int slot = 0; slot < kGroupSize; ++slot)
            grouprank[gi][cup.group[gi][slot]] = rowPosition(g.mheight, slot);
    }
    ischangings = true;
    cangotoroom = 0;
    tca = 1;
    show = true;
    tm = false;
    justwonyolo = false;

    wcrendermatches(game);
    cup.sortGroups();
    ischangings = true;
    playSound(game, "sound_click");
    g.clean100 = 1;
    g.haventlost = 1;
    readTutorialKeys(game);
}

void Planner::readTutorialKeys(Game& game) {
    Globals& g = globals(game);
    StoreAccess store(game.store());
    // Each hint flag is read before it is set, so the first cup sees 0 and later ones see 1.
    g.playtutorial = store->read(kSectionTutorial, kKeyPlayTutorial, 0);
    store->write(kSectionTutorial, kKeyPlayTutorial, 1);
    g.haveshownzoomtut = store->read(kSectionTutorial, kKeyZoomTutorial, 0);
    store->write(kSectionTutorial, kKeyZoomTutorial, 1);
}

void Planner::fixturePulse() {
    // A pending bronze match pulses first; otherwise there must be an undecided final and a
    // fixture left in the queue.
    if (!cup.bronzePending() && (cup.finalDecided() || !cup.hasNextFixture())) return;
    const auto [a, b] = cup.fixtureToPlay();
    // Both flags take A's new scale, so they swell and shrink in step. The turns use the
    // tolerance, which puts them at 1.32 and 0.98.
    const double scale = msizeu[a] ? msize[a] + kPulseStep : msize[a] - kPulseStep;
    for (TeamName t : {a, b}) {
        msize[t] = scale;
        if (approxGt(msize[t], kPulseLargest)) msizeu[t] = false;
        if (approxLt(msize[t], kPulseSmallest)) msizeu[t] = true;
    }
}

void Planner::resetPulse() {
    msize.fill(1);
    msizeu.fill(true);
}

void Planner::rowSlide(const Game& game) {
    if (!ischangings) return;
    const double h = globals(game).mheight;
    for (int gi = 0; gi < kGroups; ++gi) {
        for (int place = 0; place < static_cast<int>(cup.group[gi].size()); ++place) {
            const double target = rowPosition(h, place);
            double& drawn = grouprank[gi][cup.group[gi][place]];
            const double d = drawn - target;
            // The snap distance exceeds the step, so a row cannot overshoot its target. A row 17
            // away goes to 12, 7 and 2, and then lands exactly.
            if (approxGe(std::fabs(d), kSlideSnap)) {
                drawn -= std::copysign(kSlideStep, d);
            } else if (!approxEq(d, 0)) {
                drawn = target;
            }
        }
    }
}

}  // namespace aircup
