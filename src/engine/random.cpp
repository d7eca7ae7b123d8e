/*
 * Seeds the generator from a given number or the clock, and draws whole numbers from it without
 * bias.
 */
#include "engine/random.hpp"

#include <chrono>
#include <random>

namespace aircup {

Random::Random(std::optional<std::uint64_t> seed) : seeded_(seed.has_value()) {
    if (seed) {
        engine_.seed(*seed);
    } else {
        reseedFromClock();
    }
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
    // A fixed seed wins over every later reseed.
    if (seeded_) return;
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    engine_.seed(static_cast<std::uint64_t>(now) ^ std::random_device{}());
}

}  // namespace aircup
