#include "match/pin_guard.hpp"

#include <cmath>
#include <limits>

#include "match/ball.hpp"
#include "match/geometry.hpp"
#include "match/paddle.hpp"

namespace aircup {

namespace {

// Within this angle of a wall's normal a push leaves the ball no room to slide away along it.
constexpr double kPinConeDegrees = 20;
const double kPinCone = std::cos(kPinConeDegrees * M_PI / 180);

struct Wall {
    Vec2 outward;  // the wall's normal, pointing out of the field
    double room;   // how far the ball's edge is from the wall line
};

double dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

}  // namespace

void stopCrushingPaddles(Game& game, Wmball& ball) {
    const Pitch p = pitchOf(game);
    const MatchLayout& l = matchLayout(game);
    const Vec2 b = ball.position(game);
    const double rb = l.ballRadius;
    Wall walls[4];
    int count = 0;
    walls[count++] = {{0, -1}, b.y - rb - p.T};
    walls[count++] = {{0, 1}, p.H - p.T - b.y - rb};
    // Beside the mouth only: in front of it the ball goes into the goal.
    if (!p.inMouth(b.y)) {
        walls[count++] = {{-1, 0}, b.x - rb - p.L};
        walls[count++] = {{1, 0}, p.W - p.L - b.x - rb};
    }
    for (BodyEntity* paddle : {static_cast<BodyEntity*>(game.find<Wmyou>()),
                               static_cast<BodyEntity*>(game.find<Wmenemy>())}) {
        if (!paddle) continue;
        const Vec2 q = paddle->position(game);
        const double dist = std::hypot(b.x - q.x, b.y - q.y);
        if (dist == 0) continue;
        const Vec2 n{(b.x - q.x) / dist, (b.y - q.y) / dist};  // the push, paddle to ball
        const Vec2 v = paddle->velocity(game);
        const double approach = dot(v, n);
        const double gap = std::max(0.0, dist - l.paddleRadius - rb);
        if (approach <= gap) continue;  // it does not reach the ball this frame
        // The walls the push would carry the ball into this frame, and the room before them.
        double room = std::numeric_limits<double>::infinity();
        int reached = 0;
        bool straight = false;
        for (int w = 0; w < count; ++w) {
            const double into = dot(n, walls[w].outward);
            if (into <= 0) continue;
            const double travel = std::max(0.0, walls[w].room) / into;
            if (travel >= approach - gap) continue;
            ++reached;
            straight = straight || into >= kPinCone;
            room = std::min(room, travel);
        }
        // Straight into a wall, or into two at once (a corner): the ball cannot give way.
        if (!straight && reached < 2) continue;
        const double cut = approach - (gap + room);
        paddle->setVelocity(game, {v.x - n.x * cut, v.y - n.y * cut});
    }
}

}  // namespace aircup
