#include "match/steering.hpp"

#include <algorithm>
#include <cmath>

#include "match/geometry.hpp"
#include "match/paddle.hpp"

namespace aircup {

namespace {

// A finger pressed on the centre line belongs to neither half; the left one goes down just short.
constexpr double kShortOfCentre = 1;

void queueFinger(Game& game, InputEvent::Type type, int point, Vec2 unit) {
    InputEvent e;
    e.type = type;
    e.point = point;
    e.pos = game.toDisplay(unit);
    e.fromGame = true;
    game.input().queue(e);
}

// Where the finger may go: the places whose target, offset and clamped, the paddle can reach.
Vec2 withinReach(const Game& game, const Entity& paddle, bool rightHalf, Vec2 f) {
    const Pitch p = pitchOf(game);
    const Vec2 size = paddleSize(game, paddle);
    const double offset = matchLayout(game).fingerOffset;
    const double nearX = rightHalf ? p.W / 2 : p.L + size.x / 2;
    const double farX = rightHalf ? p.W - p.L - size.x / 2 : p.W / 2;
    return {std::clamp(f.x, nearX + offset, farX + offset),
            std::clamp(f.y, p.T + size.y / 2, p.H - p.T - size.y / 2)};
}

}  // namespace

void steerPaddle(Game& game, BodyEntity& paddle, int canfollow, const Steering& how, int& idle) {
    const int finger = steeringFinger(how.player);
    const Input& in = game.input();
    const TouchPoint& t = in.touch(finger);
    const Vec2 steer = in.steer(how.player);
    const bool steering = steer.x != 0 || steer.y != 0;
    if (!t.down) {
        idle = 0;
        // A paddle loaded from a snapshot may name this finger while it is up: it goes down
        // again where the paddle stands, and is lifted as usual when nobody steers.
        const bool orphaned = canfollow == finger;
        if (!orphaned && (!steering || canfollow != -1)) return;  // a real finger drives it
        const Vec2 at = paddle.position(game);
        Vec2 f =
            withinReach(game, paddle, how.rightHalf, {at.x + matchLayout(game).fingerOffset, at.y});
        if (!how.rightHalf) f.x = std::min(f.x, pitchOf(game).W / 2 - kShortOfCentre);
        queueFinger(game, InputEvent::Type::TouchDown, finger, f);
        return;
    }
    // Down but not driving (a real finger got there first, or the press was not taken): lift,
    // and press again when the paddle is free.
    idle = steering ? 0 : idle + 1;
    if (canfollow != finger || idle >= kSteeringLetGoFrames) {
        liftSteering(game, how.player);
        return;
    }
    if (!steering) return;
    const Vec2 from = game.touchPos(finger);
    const Vec2 to = withinReach(game, paddle, how.rightHalf,
                                {from.x + steer.x * how.topSpeed, from.y + steer.y * how.topSpeed});
    queueFinger(game, InputEvent::Type::TouchMove, finger, to);
}

void liftSteering(Game& game, int player) {
    const int finger = steeringFinger(player);
    if (!game.input().touch(finger).down) return;
    InputEvent e;
    e.type = InputEvent::Type::TouchUp;
    e.point = finger;
    e.pos = game.input().touch(finger).pos;
    e.fromGame = true;
    game.input().queue(e);
}

}  // namespace aircup
