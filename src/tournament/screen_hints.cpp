/*
 * Draws the two hints and the forfeit button, each step checking its own condition first. The hint
 * flags are only read here, so a hint returns every frame until its flag is no longer 0.
 */
#include "shell/globals.hpp"
#include "tournament/flow_geometry.hpp"
#include "tournament/screen_parts.hpp"

namespace aircup::screen {

namespace {

constexpr double kPlayHintX = -30;  // from W/2
// The 1.0 keeps this a real division; 1 / 9 would be 0 and put the text on the top edge.
constexpr double kPlayHintY = 1.0 / 9;
constexpr double kPlayHintScale = 1.75;

constexpr Color kZoomVeil = Color::hex(0x0000FF);
constexpr double kZoomVeilAlpha = 0.8;
constexpr double kZoomHintX = -15;  // from W/2
constexpr double kFingerDrop = 5;
constexpr double kZoomTextY = 1.0 / 6;

}  // namespace

void drawPlayHint(Game& game, Draw& d, const Planner& p, const Frame& f) {
    if (globals(game).playtutorial != 0) return;
    centredText(d, kLegendFont, f.W / 2 + kPlayHintX, f.H * kPlayHintY, "Tap to play", kBlack,
                p.tca, kPlayHintScale);
}

// Drawn where, and while, a tap gives the bronze match up.
void drawForfeitButton(Game& game, Draw& d, const Planner& p, const Frame&) {
    if (!p.forfeitLive(game)) return;
    const Vec2 corner = forfeitAnchor(game);
    d.image("spr_ff", corner.x, corner.y);
}

void drawZoomHint(Game& game, Draw& d, const Frame& f) {
    if (globals(game).haveshownzoomtut != 0) return;
    const double x = f.W / 2 + kZoomHintX;
    // The veil goes first so that the pictures, the text and the button stand clear above it, with
    // the screen still showing faintly through.
    d.rect({0, 0, f.W, f.H}, corners(kZoomVeil), kZoomVeilAlpha);
    d.image("spr_holdtozoom", x, f.H / 2);
    d.image("spr_holdtozoom2", x, f.H / 2 + kFingerDrop);
    centredText(d, kHintFont, x, f.H * kZoomTextY, "Hold to zoom", kWhite);
    const Vec2 gotIt = gotItAnchor(game);
    d.image("spr_gotit", gotIt.x, gotIt.y);
}

}  // namespace aircup::screen
