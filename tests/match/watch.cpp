#include "match/watch.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace aircup::testing {

namespace {

// The depth of a disc in a wall that fills x >= x0 (or x <= x0 when `outward` is -1) beyond the
// height `post` toward the nearer side wall (`up`: the upper one).
double endWallDepth(Vec2 b, double r, double x0, double outward, double post, bool up) {
    const double into = (b.x - x0) * outward;            // past the wall's line, > 0 inside
    const double beyond = up ? post - b.y : b.y - post;  // past the post, > 0 beside the mouth
    if (into >= 0 && beyond >= 0) return r + std::min(into, beyond);
    const double dx = std::max(0.0, -into), dy = std::max(0.0, -beyond);
    return std::max(0.0, r - std::hypot(dx, dy));
}

}  // namespace

WallDepth wallDepth(const Pitch& p, Vec2 b, double r) {
    WallDepth d;
    d.side = std::max({0.0, p.T - (b.y - r), b.y + r - (p.H - p.T)});
    for (const double outward : {-1.0, 1.0}) {
        const double x0 = outward < 0 ? p.L : p.W - p.L;
        d.end = std::max({d.end, endWallDepth(b, r, x0, outward, p.mouthTop(), true),
                          endWallDepth(b, r, x0, outward, p.mouthBottom(), false)});
    }
    return d;
}

void Watch::frames(int n) {
    for (int i = 0; i < n; ++i) {
        m_.frames(1);
        check();
    }
}

void Watch::check() {
    Game& g = m_.game();
    if (g.screen() != "wmplayground" && fault_.empty()) fault_ = "left the pitch screen";
    Wmball* ball = m_.ball();
    if (!ball) return;
    const Pitch p = pitchOf(g);
    const Vec2 b = ball->position(g);
    const WallDepth d = wallDepth(p, b, matchLayout(g).ballRadius);
    deepest_.side = std::max(deepest_.side, d.side);
    deepest_.end = std::max(deepest_.end, d.end);
    if (!fault_.empty()) return;
    // The solver lets a body sink a hair into another (its slop); more is a fault.
    constexpr double kSlack = 1;
    std::ostringstream why;
    if (b.y < p.T - kSlack || b.y > p.H - p.T + kSlack) why << "through a side wall";
    if (!p.inMouth(b.y) && (b.x < p.L - kSlack || b.x > p.W - p.L + kSlack))
        why << "through an end wall";
    const double r = matchLayout(g).paddleRadius;
    for (BodyEntity* paddle :
         {static_cast<BodyEntity*>(&m_.you()), static_cast<BodyEntity*>(&m_.enemy())}) {
        const Vec2 q = paddle->position(g);
        if (std::hypot(b.x - q.x, b.y - q.y) < r) why << "inside " << paddle->type();
    }
    if (g.state<Globals>().ballrescues != 0) why << "rescued";
    if (!why.str().empty()) {
        why << " at frame " << g.frameCount() << ": (" << b.x << ", " << b.y << ")";
        fault_ = why.str();
    }
}

void put(MatchGame& m, Vec2 at, Vec2 v) {
    m.ball()->place(m.game(), at);
    m.ball()->setVelocity(m.game(), v);
}

}  // namespace aircup::testing
