/*
 * Places the tournament screen's forfeit and hint buttons and tests touches against them. Each hit
 * test uses the area built from the button's anchor, so moving an anchor moves its tap area too.
 */
#include "tournament/flow_geometry.hpp"

#include "shell/names.hpp"

namespace aircup {

namespace {

constexpr double kForfeitShiftRight = 100;
constexpr double kForfeitShiftUp = 70;
constexpr double kForfeitWidth = 280, kForfeitHeight = 180;

constexpr double kGotItAt = 4.0 / 5;  // of the screen's width and height
constexpr double kGotItHalfWidth = 140, kGotItHalfHeight = 90;

// Both tap areas are open rectangles: a touch on an edge misses.
bool strictlyInside(Vec2 p, const Rect& r) {
    return p.x > r.left && p.x < r.right && p.y > r.top && p.y < r.bottom;
}

}  // namespace

Vec2 quitButtonPosition(const Game& game) {
    // The live position wins, so the forfeit button follows a quit button that has moved.
    if (const Entity* quit = game.findType(kQuitButtonType)) return {quit->x, quit->y};
    return kWcmainQuitAt;
}

Vec2 forfeitAnchor(const Game& game) {
    const Vec2 q = quitButtonPosition(game);
    // On a screen 1920 wide with the quit button at 1720, 90 this gives 300, 20, and the tap area
    // spans 20 to 300 across and 20 to 200 down.
    return {game.screenSize().x - q.x + kForfeitShiftRight, q.y - kForfeitShiftUp};
}

Rect forfeitArea(const Game& game) {
    const Vec2 a = forfeitAnchor(game);
    return {a.x - kForfeitWidth, a.y, a.x, a.y + kForfeitHeight};
}

bool hitsForfeit(const Game& game, Vec2 p) {
    return strictlyInside(p, forfeitArea(game));
}

Vec2 gotItAnchor(const Game& game) {
    const Vec2 s = game.screenSize();
    return {s.x * kGotItAt, s.y * kGotItAt};
}

Rect gotItArea(const Game& game) {
    const Vec2 c = gotItAnchor(game);
    return {c.x - kGotItHalfWidth, c.y - kGotItHalfHeight, c.x + kGotItHalfWidth,
            c.y + kGotItHalfHeight};
}

bool hitsGotIt(const Game& game, Vec2 p) {
    return strictlyInside(p, gotItArea(game));
}

}  // namespace aircup
