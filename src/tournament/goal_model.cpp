#include "tournament/goal_model.hpp"

#include "engine/approx.hpp"

namespace aircup {

namespace {
double weight(double rating) {
    return rating / 146 * 2;
}
}  // namespace

Goals simulateGoals(Random& random, double rating1, double rating2) {
    const double t1 = kBaseThreshold + weight(rating1) - weight(rating2);
    const double t2 = kBaseThreshold + weight(rating2) - weight(rating1);
    Goals g;
    for (int step = 0; step < kMatchSteps; ++step) {
        if (approxLt(random.uniform(kStepDraw), t1)) g.first += 1;
        if (approxLt(random.uniform(kStepDraw), t2)) g.second += 1;
    }
    return g;
}

bool firstWinsLot(Random& random, double rating1, double rating2) {
    const double w1 = weight(rating1);
    return approxLt(random.uniform(w1 + weight(rating2)), w1);
}

}  // namespace aircup
