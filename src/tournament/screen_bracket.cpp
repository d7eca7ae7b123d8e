/*
 * Draws the knockout bracket and, once the cup is over, the medals on top of it. Both entry points
 * run on each draw and return early until the cup has got far enough, and they keep nothing
 * between frames. Places come from the Frame: columns from f.c, rows as lifts from f.Y, with y
 * growing downwards, so a later round stands higher on the screen.
 */
#include <vector>

#include "engine/approx.hpp"
#include "shell/globals.hpp"
#include "tournament/screen_parts.hpp"

namespace aircup::screen {

namespace {

// A match's two flags stand 60 apart, its scores 50 above them.
constexpr double kFirstFlagX = 60, kPairGap = 60, kScoreLift = 50;
// Taken from f.Y: at a height of 1080, Y is 742.5 and the rows stand at 682.5, 582.5 and 382.5.
constexpr double kRoundOf16Lift = 60, kQuarterLift = 160, kSemiLift = 360;
// Each later round sits centred between the two matches that feed it.
constexpr double kQuarterColumn = 2, kQuarterOffset = 0.5;
// Semi-final 0 lands at column 1.5, midway between quarter-finals 0 and 1 at columns 0.5 and 2.5.
constexpr double kSemiColumn = 4, kSemiOffset = 1.5;
// The flags stand at W/2 - 60 and W/2, so the pair's middle is W/2 - 30, the same x as the
// continue prompt.
constexpr double kFinalLeft = -60;     // from W/2
constexpr double kFinalHeight = 12;    // H / 12
constexpr double kBronzeAcross = 0.8;  // of W

// The finished cup's veil and podium.
constexpr double kVeilAlpha = 0.3;
constexpr Color kChampionVeil = Color::hex(0xFFD700);
constexpr Color kRunnerUpVeil = Color::hex(0xB8C2C2);
constexpr Color kOtherVeil = kBlack;

// One podium place. Image, face and name share an x but have their own heights, and a negative
// offset lies above the middle of the screen.
struct Medal {
    const char* image;
    double imageScale, faceScale;
    double x0, xOffset;           // x = W * x0 + xOffset
    double imageY, faceY, nameY;  // offsets from H / 2
};
// At a width of 1920 gold stands at 925, silver at 1270 and bronze at 580, so both neighbours are
// 345 away.
constexpr Medal kGold{"gold", 1, 0.8, 0.5, -35, 80, -80, -212};
constexpr Medal kSilver{"silver", 0.8, 0.6, 0.75, -170, -80, -200, -299};
constexpr Medal kBronze{"bronze", 0.8, 0.6, 0.25, 100, -80, -200, -299};

constexpr double kContinueX = -30;  // from W/2
constexpr double kContinueY = 8.0 / 9, kContinueDrop = 50;

// One stage: flag i of the list at column position (k * columns + offset) * c, k = i / 2.
void drawStage(Draw& d, const Planner& p, const Frame& f, const std::vector<TeamName>& teams,
               const std::vector<double>& scores, double columns, double offset, double y) {
    for (std::size_t i = 0; i < teams.size(); ++i) {
        const double k = static_cast<double>(i / 2);
        // Quarter-final flag 3 has k = 1 and is the second of its pair: x = 2.5 * c + 60 + 60,
        // about 714 at a width of 1920.
        const double x = (k * columns + offset) * f.c + kFirstFlagX + (i % 2) * kPairGap;
        const double scale = pulseScale(p, teams[i]);
        d.image(p.menusprite[teams[i]], x, y, {scale, scale});
        // The score list may be shorter than the flag list; a flag without an entry is drawn bare.
        if (i < scores.size())
            centredText(d, kTableFont, x, y - kScoreLift, number(scores[i]), kBlack);
    }
}

void drawMedal(const Game& game, Draw& d, const Planner& p, const Frame& f, const Medal& m,
               TeamName team) {
    const double x = f.W * m.x0 + m.xOffset, cy = f.H / 2;
    d.image(m.image, x, cy + m.imageY, {m.imageScale, m.imageScale});
    // Without a nation the medal is still drawn, just with no face or name.
    if (team.empty()) return;
    d.image(p.playsprite[team], x, cy + m.faceY, {m.faceScale, m.faceScale});
    if (severalPlayers(game) && isHuman(game, team))
        centredText(d, kTableFont, x, cy + m.nameY, displayLabel(game, team), kBlack, 1,
                    m.faceScale);
}

}  // namespace

void drawBracket(Game& game, Draw& d, const Planner& p, const Frame& f) {
    // completeGroupStage sets lowestplayed to this value when it fills the round of 16, which
    // opens the bracket.
    if (!approxGe(globals(game).lowestplayed, kGroupMatches)) return;
    drawStage(d, p, f, p.cup.roundofsixteen, p.cup.roundofsixteenscores, 1, 0,
              f.Y - kRoundOf16Lift);
    drawStage(d, p, f, p.cup.qfinals, p.cup.qfinalsscores, kQuarterColumn, kQuarterOffset,
              f.Y - kQuarterLift);
    drawStage(d, p, f, p.cup.sfinals, p.cup.sfinalsscores, kSemiColumn, kSemiOffset,
              f.Y - kSemiLift);

    // The final's scores wait for the bronze match, so the medals are revealed together.
    const double finalY = f.H / kFinalHeight;
    const bool finished = p.cup.finished();
    for (std::size_t i = 0; i < p.cup.finals.size() && i < 2; ++i) {
        const double x = f.W / 2 + kFinalLeft + i * kPairGap;
        const double scale = pulseScale(p, p.cup.finals[i]);
        d.image(p.menusprite[p.cup.finals[i]], x, finalY, {scale, scale});
        if (finished && i < p.cup.finalsscores.size())
            centredText(d, kTableFont, x, finalY - kScoreLift, number(p.cup.finalsscores[i]),
                        kBlack);
    }

    // Halfway between the final's row and the semi-finals': (90 + 382.5) / 2 = 236.25 at a height
    // of 1080.
    const double bronzeY = (finalY + f.Y - kSemiLift) / 2;
    // The sum stands for a result: 0 and 0 counts as not played, while 1 and 0 shows both scores.
    const bool bronzeDecided = approxGt(p.cup.bronze1score + p.cup.bronze2score, 0);
    const TeamName bronze[2] = {p.cup.bronze1t, p.cup.bronze2t};
    const double bronzeScores[2] = {p.cup.bronze1score, p.cup.bronze2score};
    for (int i = 0; i < 2; ++i) {
        // The x depends on i alone, so a known nation keeps its place while the other is missing.
        if (bronze[i].empty()) continue;
        const double x = f.W * kBronzeAcross + i * kPairGap;
        const double scale = pulseScale(p, bronze[i]);
        d.image(p.menusprite[bronze[i]], x, bronzeY, {scale, scale});
        if (bronzeDecided)
            centredText(d, kTableFont, x, bronzeY - kScoreLift, number(bronzeScores[i]), kBlack);
    }
}

void drawFinishedCup(Game& game, Draw& d, const Planner& p, const Frame& f) {
    if (!p.cup.finished()) return;
    const Globals& g = globals(game);
    const double x = f.W / 2 + kContinueX, y = f.H * kContinueY + kContinueDrop;
    // Until show is set only the prompt is added, and the bracket stays uncovered.
    if (!p.show) {
        centredText(d, kTableFont, x, y, "Touch again to continue", kBlack, p.tca);
        return;
    }
    // The veil's colour tells one player how the cup went; with several players there is no single
    // answer, so none is drawn.
    if (!severalPlayers(game)) {
        // An empty list gives an empty name, which the tests below skip so that it cannot match an
        // empty winnerteam or secteam.
        const std::string human = g.playerlist.empty() ? std::string() : g.playerlist.front();
        Color veil = kOtherVeil;
        if (!human.empty() && human == g.winnerteam)
            veil = kChampionVeil;
        else if (!human.empty() && human == g.secteam)
            veil = kRunnerUpVeil;
        // This must come before the medals, or it would tint them too.
        d.rect({0, 0, f.W, f.H}, corners(veil), kVeilAlpha);
    }
    drawMedal(game, d, p, f, kGold, TeamName(g.winnerteam));
    drawMedal(game, d, p, f, kSilver, TeamName(g.secteam));
    drawMedal(game, d, p, f, kBronze, p.cup.bronzewinner);
    centredText(d, kTableFont, x, y, "Touch to continue", kBlack, p.tca);
}

}  // namespace aircup::screen
