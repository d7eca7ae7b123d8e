#pragma once

#include <cmath>

namespace aircup {

// Reals closer than this count as equal. The smallest step the game adds is 0.013, so
// turning points such as "scale <= 0.6" after thirty steps of 1/75 land where intended.
inline constexpr double kTolerance = 1e-7;

inline bool approxEq(double a, double b) {
    return std::fabs(a - b) < kTolerance;
}
inline bool approxLt(double a, double b) {
    return a < b && !approxEq(a, b);
}
inline bool approxGt(double a, double b) {
    return a > b && !approxEq(a, b);
}
inline bool approxLe(double a, double b) {
    return a < b || approxEq(a, b);
}
inline bool approxGe(double a, double b) {
    return a > b || approxEq(a, b);
}

}  // namespace aircup
