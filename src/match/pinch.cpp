#include "match/pinch.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "match/ball.hpp"
#include "match/paddle.hpp"

namespace aircup {

namespace {

// A ball this close to two walls at once sits in their corner.
constexpr double kCorneredRoom = 0.5;  // of the ball's radius
// A ball leaving past a paddle clears it by this much, so the two never touch.
constexpr double kPassing = 1;
// Faster than the walls' nudges, units a frame: the ball runs along the wall.
constexpr double kRunning = 1;
// A ball squeezing past a paddle goes at least this fast, so it runs along the wall.
constexpr double kPassingSpeed = 4 * kRunning;
// How far a paddle is pushed aside at most, as a share of the passing distance: between a ball
// in a corner and a paddle touching it, one way out is always at least 1 / sqrt 2 of it clear.
constexpr double kGiveWay = 0.3;
// Pushes this close to square with a wall count as straight into it.
constexpr double kSquare = 1e-3;

constexpr double kNowhere = std::numeric_limits<double>::infinity();

Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
Vec2 operator*(Vec2 a, double k) {
    return {a.x * k, a.y * k};
}
double dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// How far the ball's edge can go along an axis direction before it meets a wall: the side walls
// always, the end walls beside the mouths only (in front of a mouth the ball goes into the goal).
double roomAlong(const Pitch& p, Vec2 b, double rb, Vec2 d) {
    if (d.y < 0) return b.y - rb - p.T;
    if (d.y > 0) return p.H - p.T - b.y - rb;
    if (p.inMouth(b.y)) return kNowhere;
    return d.x < 0 ? b.x - rb - p.L : p.W - p.L - b.x - rb;
}

constexpr Vec2 kAxes[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// Distance from `q` to the ray from `b` along the unit `d`, and the unit from the ray to `q`.
double clearance(Vec2 q, Vec2 b, Vec2 d, Vec2* away) {
    const Vec2 off = (q - b) - d * std::max(0.0, dot(q - b, d));
    const double c = std::hypot(off.x, off.y);
    *away = c > 0 ? off * (1 / c) : Vec2{};
    return c;
}

// One paddle about to strike the ball, as the step would make it.
struct Strike {
    Vec2 b, vb;      // the ball's centre and velocity
    Vec2 q, v;       // the paddle's
    Vec2 n;          // the push: from the paddle's centre to the ball's
    double gap;      // between the two before the step
    double closing;  // how fast they close along the push
    double passing;  // centre distance at which the ball passes the paddle untouched
};

// A way out along one axis: the ball's velocity, and how much of the paddle's velocity must go
// for the ball to make way in time.
struct Way {
    Vec2 velocity;
    Vec2 cut;
    Vec2 shove;         // the paddle is first moved this far aside, out of the ball's way
    bool past = false;  // the ball passes the paddle (out of a corner) rather than sliding away
    bool open = false;  // it leads somewhere, not just into the next corner
    double cost = 0, along = 0, sideways = 0, room = 0;
};

// The ball slides from under the paddle along `d` (it makes way as it goes, `along` of its speed),
// or, when `d` runs back toward the paddle, passes beside it if the paddle leaves room. On top of
// what it already had that way it gains what it takes to make way for the paddle (a shallow push
// squeezes it out fast), at most what a clean hit of this strike would give it; then the paddle
// goes no further than the ball makes way for it.
std::optional<Way> wayOut(const Pitch& p, double rb, const Strike& s, Vec2 d, double cap) {
    const double hit = (1 + kBallRestitution) * s.closing;
    const double along = dot(d, s.n), approach = dot(s.v, s.n);
    Way w;
    w.along = along;
    w.sideways = dot(s.v, d);
    w.room = roomAlong(p, s.b, rb, d);
    if (w.room <= kCorneredRoom * rb) return std::nullopt;  // into a wall it lies against
    w.open = w.room >= s.passing;
    double speed = 0;
    if (along >= -kSquare) {
        const double gain = along > kSquare ? std::min(hit, s.closing / along) : hit;
        speed = std::min(cap, std::max(0.0, dot(s.vb, d)) + gain);
        // Meeting the next wall within the frame, the ball makes way only that far.
        const double allowed = s.gap + std::min(speed, w.room) * std::max(0.0, along);
        w.cut = s.n * std::max(0.0, approach - allowed);
    } else {
        Vec2 away;
        const double c = clearance(s.q, s.b, d, &away);
        // A paddle standing in the way is pushed aside as the ball squeezes past, as far as a
        // paddle pressing a ball into a corner ever has to give.
        // It moves before the step, or the solver would bounce the ball off it.
        const double give = s.passing - c;
        if (give > kGiveWay * s.passing) return std::nullopt;
        if (give > 0) w.shove = away * give;
        speed = std::min(cap, std::max(0.0, dot(s.vb, d)) + std::max(hit, kPassingSpeed));
        const double closer = s.passing - (std::max(c, s.passing) + dot(s.v, away));
        w.cut = away * -std::max(0.0, closer);
        w.past = true;
    }
    w.velocity = d * speed;
    w.cost = std::hypot(w.cut.x, w.cut.y) + std::hypot(w.shove.x, w.shove.y);
    return w;
}

// A way that leads somewhere first, then the least held-back paddle, then the way most along
// the push, the paddle's own sideways motion, and the most room ahead.
bool better(const Way& a, const Way& b) {
    if (a.open != b.open) return a.open;
    if (std::fabs(a.cost - b.cost) > kSquare) return a.cost < b.cost;
    if (std::fabs(a.along - b.along) > kSquare) return a.along > b.along;
    if (std::fabs(a.sideways - b.sideways) > kSquare) return a.sideways > b.sideways;
    return a.room > b.room;
}

// Whether the paddle, on its way in, leaves a cornered ball no way out by the end of the frame
// while it still has one now.
bool closesCorner(const Strike& s) {
    if (dot(s.v, s.n) <= 0) return false;
    bool openNow = false, openAfter = false;
    for (const Vec2& d : kAxes) {
        if (dot(d, s.n) >= -kSquare) continue;  // toward the walls
        Vec2 away;
        const double c = clearance(s.q, s.b, d, &away);
        openNow = openNow || c >= s.passing;
        openAfter = openAfter || c + dot(s.v, away) >= s.passing;
    }
    return openNow && !openAfter;
}

// A ball on its way out of a corner, running along a wall it touches, with a paddle just ahead
// beside its way: the paddle may not shut the way on it, or it would crush the ball into the
// wall. (A ball running along a wall from further off may be blocked as any other.) The cut of
// the paddle's velocity, if any.
std::optional<Vec2> keepWayOpen(const Pitch& p, double rb, const Strike& s, double reach) {
    for (const Vec2& d : kAxes) {
        // Running this way (not just nudged off a wall), toward the paddle's side.
        if (dot(s.vb, d) <= kRunning || dot(d, s.n) >= 0) continue;
        // Touching the wall beside that way: one of the two perpendicular to it.
        const Vec2 side{d.y, d.x};
        const double touching = kCorneredRoom * rb;
        if (roomAlong(p, s.b, rb, side) > touching && roomAlong(p, s.b, rb, side * -1) > touching)
            continue;
        // Still as near the corner behind it as it takes to pass a paddle.
        if (roomAlong(p, s.b, rb, d * -1) > 2 * s.passing) continue;
        const double ahead = dot(s.q - s.b, d);
        if (ahead <= 0 || ahead > s.passing) continue;
        Vec2 away;
        const double c = clearance(s.q, s.b, d, &away);
        if (c < reach - kPassing) continue;  // already in the way: a pinch
        const double closer = s.passing - (c + dot(s.v, away));
        if (closer > 0) return away * -closer;
    }
    return std::nullopt;
}

}  // namespace

double fastestCleanHit(const MatchLayout& layout) {
    return (1 + kBallRestitution) * layout.rightTopSpeed;
}

void resolvePinches(Game& game, Wmball& ball) {
    const Pitch p = pitchOf(game);
    const MatchLayout& l = matchLayout(game);
    const double rb = l.ballRadius, reach = l.paddleRadius + rb;
    for (BodyEntity* paddle : {static_cast<BodyEntity*>(game.find<Wmyou>()),
                               static_cast<BodyEntity*>(game.find<Wmenemy>())}) {
        if (!paddle) continue;
        Strike s;
        s.b = ball.position(game);
        s.vb = ball.velocity(game);
        s.q = paddle->position(game);
        s.v = paddle->velocity(game);
        const double dist = std::hypot(s.b.x - s.q.x, s.b.y - s.q.y);
        if (dist == 0) continue;
        s.n = (s.b - s.q) * (1 / dist);
        s.gap = std::max(0.0, dist - reach);
        s.closing = dot(s.v - s.vb, s.n);
        s.passing = reach + kPassing;

        if (const std::optional<Vec2> cut = keepWayOpen(p, rb, s, reach)) {
            paddle->setVelocity(game, s.v - *cut);
            continue;
        }
        // The walls the paddle would carry the ball into this frame, if it reaches it at all.
        const double carry = dot(s.v, s.n) - s.gap;
        int walls = 0, nearWalls = 0;
        for (const Vec2& d : kAxes) {
            const double room = std::max(0.0, roomAlong(p, s.b, rb, d));
            const double into = dot(s.n, d);
            const bool against = room <= kCorneredRoom * rb;
            if (against && carry > 0 && s.closing > s.gap && into > 0 && room / into < carry)
                ++walls;
            if (against) ++nearWalls;
        }
        if (walls == 0 && !(nearWalls >= 2 && closesCorner(s))) continue;

        std::optional<Way> best;
        for (const Vec2& d : kAxes) {
            const std::optional<Way> w = wayOut(p, rb, s, d, fastestCleanHit(l));
            if (w && (!best || better(*w, *best))) best = w;
        }
        if (!best) {
            // No way out at all: the paddle stops against the ball until it draws back.
            const double approach = dot(s.v, s.n);
            if (approach > s.gap) paddle->setVelocity(game, s.v - s.n * (approach - s.gap));
            continue;
        }
        ball.setVelocity(game, best->velocity);
        if (best->shove.x != 0 || best->shove.y != 0)
            paddle->place(game, {s.q.x + best->shove.x, s.q.y + best->shove.y});
        paddle->setVelocity(game, s.v - best->cut);
        // Leaving past the paddle, the ball is never touched by it, yet it was struck.
        if (best->past) ball.contact(game, *paddle);
    }
}

}  // namespace aircup
