#pragma once

#include "engine/random.hpp"

namespace aircup {

// How a computer fixture is decided from two simulation ratings: 90 steps stand for the 90
// minutes, and in each step each nation scores with a chance of T / 650.
inline constexpr int kMatchSteps = 90;
inline constexpr double kStepDraw = 650;
inline constexpr double kBaseThreshold = 30;

struct Goals {
    double first = 0;
    double second = 0;
};

// Two independent draws per step, the first nation's first.
Goals simulateGoals(Random& random, double rating1, double rating2);

// The lot that breaks a level knockout score, weighted by rating: true when the first nation
// gets the deciding goal, which happens with probability rating1 / (rating1 + rating2).
bool firstWinsLot(Random& random, double rating1, double rating2);

}  // namespace aircup
