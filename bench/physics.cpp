// One physics frame of a match: two paddles, a ball and four walls that follow the ball, in the
// 1920 layout. Open play, and the dearest case: the ball pinned in a corner by a paddle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "engine/physics.hpp"

namespace aircup {
namespace {

constexpr double kW = 1920, kH = 1080, kBorder = 59, kPaddleR = 134, kBallR = 49;
constexpr double kWall = 128;  // wall thickness and half-length
// One bit each, so masks can combine them: the ball's is 2 | 4 = 6. Paddles and walls name only
// the ball in theirs, so the limits of a paddle come from the clamp in steer().
constexpr std::uint16_t kBall = 1, kPaddle = 2, kWalls = 4;

struct Pitch {
    Physics p;
    BodyId left, right, ball, top, bottom, leftEnd, rightEnd;

    Pitch() {
        const FixtureDef paddle{.radius = kPaddleR,
                                .density = 10,
                                .angularDamping = 999,
                                .category = kPaddle,
                                .mask = kBall};
        const FixtureDef ballFix{.radius = kBallR,
                                 .density = 0.5,
                                 .restitution = 0.8,
                                 .linearDamping = 0.1,
                                 .angularDamping = 0.1,
                                 .category = kBall,
                                 .mask = kPaddle | kWalls};
        const FixtureDef side{.box = {4 * kWall, kWall}, .category = kWalls, .mask = kBall};
        const FixtureDef end{.box = {kWall, 4 * kWall}, .category = kWalls, .mask = kBall};
        // Walls wait off the pitch until the first frame() sets them beside the ball, so frame()
        // has to place them before it steps.
        auto wall = [&](EntityId id, const FixtureDef& f) {
            return p.createBody(id, {.type = BodyType::Kinematic, .position = {-1000, -1000}}, f);
        };
        left = p.createBody(1, {.position = {kW / 10, kH / 2}}, paddle);
        right = p.createBody(2, {.position = {kW * 9 / 10, kH / 2}}, paddle);
        ball = p.createBody(3, {.position = {kW / 2, kH / 2 + 1}, .bullet = true}, ballFix);
        top = wall(4, side);
        bottom = wall(5, side);
        leftEnd = wall(6, end);
        rightEnd = wall(7, end);
    }

    // The speed is the distance left, capped at topSpeed, so a paddle slows as it arrives: with a
    // cap of 78, a target 100 to the right gives {78, 0} and one 30 away gives {30, 0}. On the
    // target d is 0, and the test keeps the division from running.
    void steer(BodyId paddle, Vec2 target, double topSpeed, double minX, double maxX) {
        const Vec2 at = p.position(paddle);
        const double dx = target.x - at.x, dy = target.y - at.y, d = std::hypot(dx, dy);
        const double s = std::min(topSpeed, d);
        p.setVelocity(paddle, d > 0 ? Vec2{dx / d * s, dy / d * s} : Vec2{});
        // Clamps where the last step left the paddle, so it can stand past a limit until the next
        // call. The centre's y stays within 193 to 887.
        p.setPosition(paddle, {std::clamp(at.x, minX, maxX),
                               std::clamp(at.y, kBorder + kPaddleR, kH - kBorder - kPaddleR)});
        p.setAngularVelocity(paddle, 0);
    }

    void frame(Vec2 rightTarget, Vec2 leftTarget) {
        const Vec2 b = p.position(ball);
        // Each wall's centre lies half of kWall outside the border line: y = 59 - 64 = -5 here,
        // 1085 at the bottom.
        p.setPosition(top, {b.x, kBorder - kWall / 2});
        p.setPosition(bottom, {b.x, kH - kBorder + kWall / 2});
        p.setPosition(leftEnd, {kBorder - kWall / 2, b.y});
        p.setPosition(rightEnd, {kW - kBorder + kWall / 2, b.y});
        steer(right, rightTarget, 78, kW / 2, kW - kBorder - kPaddleR);
        steer(left, leftTarget, 60, kBorder + kPaddleR, kW / 2);
        p.step();
        int pairs = 0;
        p.forEachContact([&](EntityId, EntityId) { ++pairs; });
        benchmark::DoNotOptimize(pairs);
    }
};

// The counter is raised before the shot is worked out, so the first shots have x speeds of 59, 9
// and -41, at frames 1, 51 and 101.
void BM_PhysicsFrameOpenPlay(benchmark::State& state) {
    Pitch pitch;
    int frame = 0;
    for (auto _ : state) {
        // Paddles guard their goals; the ball gets a fresh shot every second.
        if (frame++ % 50 == 0) pitch.p.setVelocity(pitch.ball, {60.0 - frame % 120, 35.0});
        pitch.frame({kW * 9 / 10, kH / 2 + frame % 200}, {kW / 10, kH / 2 - frame % 200});
    }
}
BENCHMARK(BM_PhysicsFrameOpenPlay);

void BM_PhysicsFramePinnedBall(benchmark::State& state) {
    Pitch pitch;
    // Leaves 40 units between the ball and both borders of the corner: its centre is at {1772,
    // 148}.
    pitch.p.setPosition(pitch.ball, {kW - kBorder - kBallR - 40, kBorder + kBallR + 40});
    for (auto _ : state)
        pitch.frame({kW, 0}, {kW / 10, kH / 2});
}
BENCHMARK(BM_PhysicsFramePinnedBall);

}  // namespace
}  // namespace aircup
