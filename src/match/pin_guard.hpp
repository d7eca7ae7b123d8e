#pragma once

#include "engine/game.hpp"

namespace aircup {

class Wmball;

// A paddle driven straight at a ball that rests against a wall (or in a corner) stops against
// the ball this frame, as a solid ball would stop it, instead of crushing it into the wall:
// the ball has nowhere to go, and the solver would only fight the push step after step. A
// push that leaves the ball room to slide along the wall is left to the physics.
// Runs before the physics step, once the paddles' velocities for the step are known.
void stopCrushingPaddles(Game& game, Wmball& ball);

}  // namespace aircup
