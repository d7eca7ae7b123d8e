#pragma once

#include "engine/game.hpp"
#include "match/geometry.hpp"

namespace aircup {

class Wmball;

// A ball struck against a wall, or into a corner, has nowhere to go but along the wall: left to
// the solver it stays crushed under a paddle that keeps pushing, or is squeezed out several times
// faster than any hit could send it. A strike like that is settled here instead, before the
// physics step, once the paddles' velocities for the step are known: the ball leaves along a
// wall at the speed the strike gives it (never beyond the fastest clean hit) and the paddle goes
// no further than the ball makes way for it. Out of a corner the ball leaves along the wall the
// paddle leaves open, and the paddle stops short of the ball's way out.
void resolvePinches(Game& game, Wmball& ball);

// The fastest a ball at rest can leave a paddle: struck at the layout's top speed.
double fastestCleanHit(const MatchLayout& layout);

}  // namespace aircup
