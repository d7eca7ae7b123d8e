// The opponent's strength follows `difficulty`: against one fixed scripted shooter, a stronger
// opponent concedes clearly fewer goals than the weakest one. (Among the stronger ones the
// ball's liveliness evens them out: a fast opponent also charges out of its goal more, and the
// shooter, which never loses the ball against a wall, punishes that; over 120 matches they
// concede within a few goals of each other.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <random>

#include "match/geometry.hpp"
#include "match/match_fixture.hpp"

namespace aircup {
namespace {

using testing::MatchGame;

// Drives the right paddle: gets behind the ball on its own half, then strikes through it at a
// point of the goal mouth; waits in front of its goal while the ball is away. Its aim wobbles
// from a seeded source, so that seeded matches differ.
class Shooter {
  public:
    Shooter(MatchGame& m, std::uint32_t seed) : m_(m), rng_(seed) {}

    void beforeFrame() {
        Game& g = m_.game();
        const Pitch p = pitchOf(g);
        const MatchLayout& l = matchLayout(g);
        Wmball* ball = m_.ball();
        Vec2 target{p.W * 0.85, p.H / 2};
        if (ball) {
            const Vec2 b = ball->position(g), at = m_.you().position(g);
            if (strike_ > 0) {
                --strike_;
                target = {b.x - aim_.x * 400, b.y - aim_.y * 400};
            } else if (b.x > p.W / 2) {
                const Vec2 goal{0, p.mouthTop() + wobble_ * (p.mouthBottom() - p.mouthTop())};
                const double dx = b.x - goal.x, dy = b.y - goal.y, len = std::hypot(dx, dy);
                aim_ = {dx / len, dy / len};
                const double back = l.paddleRadius + l.ballRadius + runUp_;
                const Vec2 behind{b.x + aim_.x * back, b.y + aim_.y * back};
                target = behind;
                if (std::hypot(at.x - behind.x, at.y - behind.y) < 25) {
                    std::uniform_real_distribution<double> u(0, 1);
                    strike_ = 4 + int(u(rng_) * 7);
                    wobble_ = 0.1 + 0.8 * u(rng_);
                    runUp_ = 10 + 80 * u(rng_);
                }
            } else {
                target = {p.W * 0.85, std::clamp(b.y, p.T, p.H - p.T)};
            }
        }
        const Vec2 finger{target.x + l.fingerOffset, target.y};
        if (!down_) {
            m_.down(0, {std::max(finger.x, p.W / 2 + 1), finger.y});
            down_ = true;
        } else {
            m_.move(0, finger);
        }
    }

  private:
    MatchGame& m_;
    std::mt19937 rng_;
    bool down_ = false;
    int strike_ = 0;
    double wobble_ = 0.5;
    double runUp_ = 30;
    Vec2 aim_{1, 0};
};

struct Result {
    double conceded = 0, scored = 0;
};

Result play(double difficulty, int matches, int frames) {
    Result r;
    for (int match = 0; match < matches; ++match) {
        MatchGame m({.seed = std::uint64_t(match + 1)});
        m.frames(60);  // past the quit offer
        m.g().difficulty = difficulty;
        Shooter shooter(m, match + 100);
        for (int f = 0; f < frames; ++f) {
            shooter.beforeFrame();
            m.frames(1);
        }
        r.conceded += m.planner().playerscore;
        r.scored += m.planner().enemyscore;
    }
    return r;
}

TEST(Strength, AStrongerOpponentConcedesClearlyFewerGoalsThanTheWeakest) {
    // From the weakest to the strongest value the ratings and settings can give (1920 layout).
    const double levels[] = {8.83, 18, 30, 48.69};
    constexpr int kMatches = 30, kFrames = 2500;  // 50-second matches
    constexpr double kClearly = 0.75;
    double weakest = 0;
    std::cout << "difficulty  conceded  scored  (" << kMatches << " matches of " << kFrames
              << " frames)\n";
    for (double d : levels) {
        const Result r = play(d, kMatches, kFrames);
        std::cout << d << "  " << r.conceded << "  " << r.scored << "\n";
        if (d == levels[0])
            weakest = r.conceded;
        else
            EXPECT_LT(r.conceded, kClearly * weakest) << d;
    }
}

}  // namespace
}  // namespace aircup
