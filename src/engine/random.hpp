#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace aircup {

// xoshiro256**: small, fast and statistically strong; a simulated cup draws over ten thousand
// numbers, several times faster than with a Mersenne twister.
class Xoshiro256 {
  public:
    void seed(std::uint64_t value) {
        // splitmix64 spreads one seed over all four words.
        for (std::uint64_t& word : state_) {
            value += 0x9E3779B97F4A7C15ULL;
            std::uint64_t z = value;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
            word = z ^ (z >> 31);
        }
    }
    std::uint64_t operator()() {
        const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = rotl(state_[3], 45);
        return result;
    }

    using State = std::array<std::uint64_t, 4>;
    State state() const { return state_; }
    void setState(const State& state) { state_ = state; }

  private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    State state_{};
};

// The one random source of a game. With a fixed seed every "reseed from the clock" keeps
// drawing from the same repeatable sequence, so a seeded run is reproducible end to end.
class Random {
  public:
    explicit Random(std::optional<std::uint64_t> seed = std::nullopt);

    // Uniform real in [0, n).
    double uniform(double n) {
        // 53 random bits give every double in [0, 1) the same chance.
        return static_cast<double>(engine_() >> 11) * 0x1.0p-53 * n;
    }
    // Uniform whole number in [0, n); 0 when n <= 0.
    std::uint64_t below(std::uint64_t n);
    void reseedFromClock();
    bool seeded() const { return seeded_; }
    // Where the sequence stands, for a snapshot of the game; setState continues from there.
    Xoshiro256::State state() const { return engine_.state(); }
    void setState(const Xoshiro256::State& state) { engine_.setState(state); }

    // Uniform (Fisher-Yates) shuffle.
    template <class T>
    void shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            std::swap(items[i - 1], items[below(i)]);
        }
    }

  private:
    Xoshiro256 engine_;
    bool seeded_;
};

}  // namespace aircup
