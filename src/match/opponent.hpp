#pragma once

#include <optional>

#include "engine/game.hpp"

namespace aircup {

class Wmenemy;
class Wmball;

// The computer opponent. Each routine only sets the left paddle's velocity; they run in this
// order and a later one overrides an earlier one, so defence beats attack beats falling back.
void wcback(Game& game, Wmenemy& paddle);         // back to a home point in front of the goal
void wcfrontattack(Game& game, Wmenemy& paddle);  // charge at a ball on the opponent's half
void wcdefend(Game& game, Wmenemy& paddle);       // meet a ball coming at the goal
// The three in order: attack and defence only while exactly one ball exists.
void runOpponent(Game& game, Wmenemy& paddle);

inline constexpr double kNoInterception = 90;

// Where a ball moving left crosses the guard line, in frames from now and in place.
struct Interception {
    double i = kNoInterception;
    double nyx = 0, nyy = 0;
};

// Folds y into [top, bottom] as if it bounced off both ends without loss.
double foldIntoBand(double y, double top, double bottom);

// The opponent's prediction for the ball: only a ball moving left faster than 1 unit per frame
// gets one (nullopt otherwise); the height is folded into the band its centre can reach.
std::optional<Interception> predictInterception(Vec2 ball, Vec2 velocity, double guardX, double top,
                                                double bottom);

// The ball's prediction for this frame, from the left paddle's guard line and the field.
void updatePrediction(Game& game, Wmball& ball);

}  // namespace aircup
