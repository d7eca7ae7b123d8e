#include "engine/random.hpp"

#include <chrono>

namespace aircup {

Random::Random(std::optional<std::uint64_t> seed) : seeded_(seed.has_value()) {
    if (seed) {
        engine_.seed(*seed);
    } else {
        reseedFromClock();
    }
}

double Random::uniform(double n) {
    // 53 random bits give every double in [0, 1) the same chance.
    const double unit = static_cast<double>(engine_() >> 11) * 0x1.0p-53;
    return unit * n;
}

std::uint64_t Random::below(std::uint64_t n) {
    if (n == 0) return 0;
    // Rejection keeps the result unbiased.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    std::uint64_t v;
    do {
        v = engine_();
    } while (v >= limit);
    return v % n;
}

void Random::reseedFromClock() {
    if (seeded_) return;
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    engine_.seed(static_cast<std::uint64_t>(now) ^ std::random_device{}());
}

}  // namespace aircup
