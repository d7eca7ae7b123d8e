#include "shell/globals.hpp"
#include "tournament/screen_parts.hpp"

namespace aircup::screen {

namespace {

constexpr double kPlayHintX = -30;  // from W/2
constexpr double kPlayHintY = 1.0 / 9;
constexpr double kPlayHintScale = 1.75;

constexpr Color kZoomVeil = Color::hex(0x0000FF);
constexpr double kZoomVeilAlpha = 0.8;
constexpr double kZoomHintX = -15;  // from W/2
constexpr double kFingerDrop = 5;
constexpr double kZoomTextY = 1.0 / 6;
constexpr double kGotItAt = 4.0 / 5;  // of W and of H

// The forfeit button mirrors the quit button about the centre line, 100 right and 70 up.
constexpr double kForfeitRight = 100, kForfeitUp = 70;
constexpr Vec2 kQuitFallback{1720, 90};

bool forfeitLive(const Game& game, const Planner& p) {
    const auto& humans = globals(game).playerlist;
    if (humans.size() != 1 || !p.bronzePending()) return false;
    const TeamName human(humans.front());
    return !human.empty() && (human == p.bronze1t || human == p.bronze2t);
}

Vec2 quitPosition(const Game& game) {
    if (const Entity* quit = game.findType("quit_obj")) return {quit->x, quit->y};
    return kQuitFallback;
}

}  // namespace

void drawPlayHint(Game& game, Draw& d, const Planner& p, const Frame& f) {
    if (globals(game).playtutorial != 0) return;
    centredText(d, kLegendFont, f.W / 2 + kPlayHintX, f.H * kPlayHintY, "Tap to play", kBlack,
                p.tca, kPlayHintScale);
}

void drawForfeitButton(Game& game, Draw& d, const Planner& p, const Frame& f) {
    if (!forfeitLive(game, p)) return;
    const Vec2 q = quitPosition(game);
    d.image("spr_ff", f.W - q.x + kForfeitRight, q.y - kForfeitUp);
}

void drawZoomHint(Game& game, Draw& d, const Frame& f) {
    if (globals(game).haveshownzoomtut != 0) return;
    const double x = f.W / 2 + kZoomHintX;
    d.rect({0, 0, f.W, f.H}, corners(kZoomVeil), kZoomVeilAlpha);
    d.image("spr_holdtozoom", x, f.H / 2);
    d.image("spr_holdtozoom2", x, f.H / 2 + kFingerDrop);
    centredText(d, kHintFont, x, f.H * kZoomTextY, "Hold to zoom", kWhite);
    d.image("spr_gotit", f.W * kGotItAt, f.H * kGotItAt);
}

}  // namespace aircup::screen
