/*
 * Turns two ratings into a scoreline by counting random hits step by step, and settles level
 * scores with a single weighted draw.
 */
#include "tournament/goal_model.hpp"

#include "engine/approx.hpp"

namespace aircup {

namespace {
double weight(double rating) {
    return rating / 146 * 2;
}
}  // namespace

Goals simulateGoals(Random& random, double rating1, double rating2) {
    // Ratings 146 and 73 weigh 2 and 1, giving thresholds 31 and 29, or about 4.3 and 4.0 goals on
    // average.
    const double t1 = kBaseThreshold + weight(rating1) - weight(rating2);
    const double t2 = kBaseThreshold + weight(rating2) - weight(rating1);
    // "Below T" with the tolerance: at most T minus the tolerance. Counted branch-free.
    const double below1 = t1 - kTolerance, below2 = t2 - kTolerance;
    int first = 0, second = 0;
    for (int step = 0; step < kMatchSteps; ++step) {
        first += random.uniform(kStepDraw) <= below1 ? 1 : 0;
        second += random.uniform(kStepDraw) <= below2 ? 1 : 0;
    }
    return {static_cast<double>(first), static_cast<double>(second)};
}

bool firstWinsLot(Random& random, double rating1, double rating2) {
    const double w1 = weight(rating1);
    // With the same ratings the draw spans 3 and the first nation wins below 2, two times in
    // three.
    return approxLt(random.uniform(w1 + weight(rating2)), w1);
}

}  // namespace aircup
