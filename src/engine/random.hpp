#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace aircup {

// The one random source of a game. With a fixed seed every "reseed from the clock" keeps
// drawing from the same repeatable sequence, so a seeded run is reproducible end to end.
class Random {
  public:
    explicit Random(std::optional<std::uint64_t> seed = std::nullopt);

    // Uniform real in [0, n).
    double uniform(double n);
    // Uniform whole number in [0, n); 0 when n <= 0.
    std::uint64_t below(std::uint64_t n);
    void reseedFromClock();
    bool seeded() const { return seeded_; }

    // Uniform (Fisher-Yates) shuffle.
    template <class T>
    void shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            std::swap(items[i - 1], items[below(i)]);
        }
    }

  private:
    std::mt19937_64 engine_;
    bool seeded_;
};

}  // namespace aircup
