/*
 * Draws the tournament screen from the planner's tables and the global counters.
 * drawTournamentScreen works out the frame once and passes it to each part; drawGroups must run
 * before drawLegend, because it reports which row colours are in use. beforeDrawing holds the
 * played counters to the group stage, which the row colours and the legend rely on, and drawEnd
 * picks the picture that belongs to the current screen.
 */
#include "tournament/screen.hpp"

#include <algorithm>

#include "engine/approx.hpp"
#include "shell/globals.hpp"
#include "shell/names.hpp"
#include "tournament/screen_parts.hpp"

namespace aircup {

namespace {

using namespace screen;

// The band between the second and third rows of every table: qualifiers above, the rest below.
constexpr double kSeparatorTop = 10.3 / 12, kSeparatorBottom = 10.33 / 12;
constexpr Color kSeparator = Color::hex(0x808080);
constexpr double kSeparatorAlpha = 0.6;

// Offsets inside a group's column.
constexpr double kFlagX = 30, kPointsX = 72, kDifferenceX = 135.2;

// The next fixture block, symmetric about W/2 - 35.
constexpr double kFixtureLeftX = -260, kFixtureRightX = 190, kVersusX = -35;
constexpr double kFixtureLabelY = -340, kFixtureImageY = -170;

// The legend's squares and numbers, left of the first table.
constexpr double kLegendTextX = 72, kLegendTextLift = 28;
constexpr double kSquare = 16, kSquareStep = 18;
constexpr double kGreenLeft = 155, kSquareTopLift = 36;
constexpr double kNumberX = 184, kNumberXAfterPurple = 204;
constexpr double kSlotGap = 4, kBehindNumberGap = 8;

// Gathered over all groups while the rows are drawn, so the legend explains the human colours just
// when a row uses them. purple stands for a human row that is up to date, red for a human row that
// is behind.
struct RowNotes {
    bool purple = false;
    bool red = false;
    bool lagging = false;  // a blue or a red row
};

void drawSeparator(Draw& d, const Frame& f) {
    // The band scales with the screen: at a height of 1200 it runs from 1030 to 1033.
    d.rect({0, f.H * kSeparatorTop, f.W, f.H * kSeparatorBottom}, corners(kSeparator),
           kSeparatorAlpha);
}

RowNotes drawGroups(const Game& game, Draw& d, const Planner& p, const Frame& f) {
    const Globals& g = globals(game);
    const Humans humans = humansOf(game);
    // Once the lowest count reaches 3, every row counts as up to date. Without this, a nation with
    // 4 matches after a knockout round would differ from largestplayed, held at 3, and its row
    // would take a lagging colour.
    const bool groupStageDone = approxEq(g.lowestplayed, kGroupMatches);
    RowNotes notes;
    for (int gi = 0; gi < kGroups; ++gi) {
        const double x = gi * f.c;
        centredText(d, kTableFont, x + kPointsX, f.Y, "Pts", kBlack);
        centredText(d, kTableFont, x + kDifferenceX, f.Y, "GD", kBlack);
        for (TeamName team : p.cup.group[gi]) {
            // The height comes from grouprank, not from the place in the list, so a row that is
            // still sliding is drawn between two places.
            const double y = p.grouprank[gi][team];
            const double scale = pulseScale(p, team);
            d.image(p.menusprite[team], x + kFlagX, y, {scale, scale});

            const bool upToDate = approxEq(p.cup.played[team], g.largestplayed) || groupStageDone;
            const bool human = humans.has(team);
            Color color = human ? kRowHuman : kRowComputer;
            if (!upToDate) color = human ? kRowHumanBehind : kRowComputerBehind;
            notes.purple |= human && upToDate;
            notes.red |= human && !upToDate;
            notes.lagging |= !upToDate;

            // Two wins and a draw make 3 * 2 + 1 = 7 points.
            centredText(d, kTableFont, x + kPointsX, y,
                        number(3 * p.cup.won[team] + p.cup.draw[team]), color);
            // The difference may be negative: 5 scored and 7 against show as -2.
            centredText(d, kTableFont, x + kDifferenceX, y,
                        number(p.cup.scored[team] - p.cup.against[team]), color);
        }
    }
    return notes;
}

// Half the width and the height of a large paddle face, and the room a name takes above it.
constexpr double kFixtureHalfFace = 134, kFixtureLabelRoom = 30;

void drawNextFixture(const Game& game, Draw& d, const Planner& p, const Frame& f) {
    TeamName left, right;
    // The bronze match goes ahead of the queue, the same order fixturePulse tests, so the flags
    // that pulse belong to the pairing shown here. With nothing left to play, the block is left
    // out.
    if (p.cup.bronzePending()) {
        left = p.cup.bronze1t;
        right = p.cup.bronze2t;
    } else if (!p.cup.finalDecided() && p.cup.hasNextFixture()) {
        left = p.cup.nextFirst();
        right = p.cup.nextSecond();
    } else {
        return;
    }
    const double cx = f.W / 2, cy = f.H / 2;
    centredText(d, kTableFont, cx + kFixtureLeftX, cy + kFixtureLabelY, displayLabel(game, left),
                kBlack);
    centredText(d, kTableFont, cx + kFixtureRightX, cy + kFixtureLabelY, displayLabel(game, right),
                kBlack);
    d.image(p.playsprite[left], cx + kFixtureLeftX, cy + kFixtureImageY);
    d.image(p.playsprite[right], cx + kFixtureRightX, cy + kFixtureImageY);
    d.image("vssprite", cx + kVersusX, cy + kFixtureImageY);
}

// "Games Played:", the up-to-date colours and N, then while some rows lag the lagging colours
// and N - 1.
void drawLegend(const Game& game, Draw& d, const Frame& f, const RowNotes& notes) {
    const double n = globals(game).largestplayed;
    const double textY = f.Y - kLegendTextLift;
    const double top = f.Y - kSquareTopLift;
    auto square = [&](double left, Color c) {
        d.rect({left, top, left + kSquare, top + kSquare}, corners(c));
    };
    centredText(d, kLegendFont, kLegendTextX, textY, "Games Played:", kBlack);
    square(kGreenLeft, kRowComputer);
    if (notes.purple) square(kGreenLeft + kSquareStep, kRowHuman);
    // The extra square for human rows pushes the number 20 to the right.
    const double x0 = notes.purple ? kNumberXAfterPurple : kNumberX;
    if (!notes.lagging) {
        centredText(d, kLegendFont, x0, textY, number(n), kBlack);
        return;
    }
    const std::string upToDate = number(n) + ",";
    centredText(d, kLegendFont, x0, textY, upToDate, kBlack);
    // The text is centred on x0, so half its measured width reaches its right edge. With x0 = 204
    // and a width of 20, the first slot starts at 204 + 10 + 4 = 218 and the second at 236.
    const double firstSlot = x0 + d.textSize(kLegendFont, upToDate).x / 2 + kSlotGap;
    const double secondSlot = firstSlot + kSquareStep;
    if (notes.red) square(firstSlot, kRowHumanBehind);
    // The computer colour moves up to the first slot when no human row lags, which leaves no hole
    // in the legend.
    square(notes.red ? secondSlot : firstSlot, kRowComputerBehind);
    const double lastSlotEnd = (notes.red ? secondSlot : firstSlot) + kSquare;
    centredText(d, kLegendFont, lastSlotEnd + kBehindNumberGap, textY, number(n - 1), kBlack);
}

}  // namespace

Rect nextFixtureArea(const Game& game) {
    const Frame f = frameOf(game);
    const double cx = f.W / 2, cy = f.H / 2;
    // Built from the same offsets as drawNextFixture, so moving the block moves this area too. It
    // is 718 wide and 334 high, from above the names to the bottom of the faces. It does not tell
    // whether a fixture is being shown; a caller has to check that separately.
    return {cx + kFixtureLeftX - kFixtureHalfFace, cy + kFixtureLabelY - kFixtureLabelRoom,
            cx + kFixtureRightX + kFixtureHalfFace, cy + kFixtureImageY + kFixtureHalfFace};
}

void drawTournamentScreen(Game& game, Draw& d, const Planner& p) {
    const Frame f = frameOf(game);
    drawSeparator(d, f);
    const RowNotes notes = drawGroups(game, d, p, f);
    drawNextFixture(game, d, p, f);
    drawLegend(game, d, f, notes);
    drawBracket(game, d, p, f);
    drawFinishedCup(game, d, p, f);
    drawPlayHint(game, d, p, f);
    drawForfeitButton(game, d, p, f);
    drawZoomHint(game, d, f);
}

void Planner::beforeDrawing(Game& game) {
    // The legend counts group matches only: a knockout match recorded since the last frame
    // shown raises the counts beyond the group stage, and they come back to it here.
    if (game.screen() != kTournamentScreen) return;
    Globals& g = globals(game);
    // A count of 4 becomes 3, while lower counts stay as they are. The group-stage test in
    // drawGroups compares for equality with 3, so a larger lowest count would fail it.
    g.largestplayed = std::min(g.largestplayed, kGroupMatches);
    g.lowestplayed = std::min(g.lowestplayed, kGroupMatches);
}

void Planner::drawEnd(Game& game, Draw& d) {
    // Any screen other than these two gets no picture from the planner, although it lives on
    // across screen changes.
    if (game.screen() == kTournamentScreen) drawTournamentScreen(game, d, *this);
    if (game.screen() == kPitchScreen) drawMatchOverlay(game, d, *this);
}

}  // namespace aircup
