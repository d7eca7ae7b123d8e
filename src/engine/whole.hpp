#pragma once

#include <cmath>

namespace aircup {

// A number from outside (the store, a snapshot) as a whole number within [lowest, highest]:
// one beyond them, or none at all, reads as the nearest end; one inside is cut toward zero, as
// a cast would cut it. A cast of a number beyond int is undefined, never merely wrong.
inline int wholeWithin(double v, int lowest, int highest) {
    if (!(v > lowest)) return lowest;
    if (!(v < highest)) return highest;
    return static_cast<int>(std::trunc(v));
}

// A number within [lowest, highest], the nearest end for one beyond them or none at all.
inline double within(double v, double lowest, double highest) {
    if (!(v > lowest)) return lowest;
    if (!(v < highest)) return highest;
    return v;
}

}  // namespace aircup
