#pragma once

#include "match/body_entity.hpp"

namespace aircup {

// Keys and gamepads steer a paddle through the player's steering finger, so that everything a
// finger obeys (whose half it went down on, who owns the paddle, the clamps, the top speed)
// holds for them unchanged. The finger goes down where the paddle already aims, moves at the
// paddle's top speed within the paddle's reach, and is lifted once the player has let go for a
// moment, so that a real finger can take the paddle again.
struct Steering {
    int player = 0;
    bool rightHalf = true;
    double topSpeed = 0;
};

// Frames the player may let go before the finger is lifted.
inline constexpr int kSteeringLetGoFrames = 50;

// Queues the next frame's steering finger for `paddle`, driven by `canfollow`; `idle` counts
// the frames the player has let go.
void steerPaddle(Game& game, BodyEntity& paddle, int canfollow, const Steering& how, int& idle);
// Lifts the player's steering finger if it is down (the match is over).
void liftSteering(Game& game, int player);

}  // namespace aircup
