/*
 * Checks the physics wrapper on its own, without a game: units, stale handles, fast bodies,
 * collision filters, contact reports, materials, ownership and repeatability. The fixture helpers
 * describe a paddle, a ball and walls, and the add helpers place them in a world under a chosen
 * owner id. Each test builds its own world, steps it a frame at a time and reads the bodies back
 * through their handles. Contacts belong to the step just made, so they are collected after it,
 * either by stepAndCollect or by a direct walk.
 */
#include "engine/physics.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace aircup {
namespace {

// A pitch like the match builds it, with the pairs it names: the ball meets paddles and walls,
// nothing else meets anything.
constexpr std::uint16_t kBallCat = 1, kPaddleCat = 2, kWallCat = 4;

// All in screen units, with topSpeed in units per frame, so the two layouts run through the same
// tests.
struct Sizes {
    double paddleRadius, ballRadius, topSpeed;
};
constexpr Sizes kLarge{134, 49, 78};
constexpr Sizes kSmall{89, 33, 54.6};

// Twenty times the ball's density and a larger radius make the large paddle about 20 x (134 /
// 49)^2 = 150 times as heavy, so a hit hardly slows it. The huge angular damping all but stops any
// spin within a frame.
FixtureDef paddleFixture(const Sizes& s = kLarge) {
    return {.radius = s.paddleRadius,
            .density = 10,
            .friction = 0.2,
            .restitution = 0,
            .angularDamping = 999,
            .category = kPaddleCat,
            .mask = kBallCat};
}
// The bounce comes from the ball alone: paddles have restitution 0 and walls set none, yet the
// tests below expect the full 0.8 from both.
FixtureDef ballFixture(const Sizes& s = kLarge) {
    return {.radius = s.ballRadius,
            .density = 0.5,
            .friction = 0.2,
            .restitution = 0.8,
            .linearDamping = 0.1,
            .angularDamping = 0.1,
            .category = kBallCat,
            .mask = kPaddleCat | kWallCat};
}
FixtureDef wallFixture() {
    return {.box = {4000, 200}, .friction = 0.2, .category = kWallCat, .mask = kBallCat};
}
FixtureDef endWallFixture() {
    return {.box = {200, 4000}, .friction = 0.2, .category = kWallCat, .mask = kBallCat};
}

BodyId addBall(Physics& p, EntityId owner, Vec2 at, Vec2 v = {}, const Sizes& s = kLarge) {
    return p.createBody(owner, {.position = at, .velocity = v, .bullet = true}, ballFixture(s));
}
BodyId addPaddle(Physics& p, EntityId owner, Vec2 at, Vec2 v = {}, const Sizes& s = kLarge) {
    return p.createBody(owner, {.position = at, .velocity = v}, paddleFixture(s));
}
// A wall whose inner edge lies at x = edge, the room to its left.
BodyId addRightWall(Physics& p, EntityId owner, double edge) {
    // The box is 200 wide and placed by its centre, so half of that is added: an edge at 1000 puts
    // the centre at 1100.
    return p.createBody(owner, {.type = BodyType::Static, .position = {edge + 100, 540}},
                        endWallFixture());
}
// The inner edge is the top one, at y = edge, and the room lies above it because y grows downward.
BodyId addFloor(Physics& p, EntityId owner, double edge) {
    return p.createBody(owner, {.type = BodyType::Static, .position = {960, edge + 100}},
                        wallFixture());
}

using Pairs = std::vector<std::pair<EntityId, EntityId>>;
Pairs stepAndCollect(Physics& p) {
    p.step();
    Pairs out;
    p.forEachContact([&](EntityId a, EntityId b) { out.emplace_back(a, b); });
    return out;
}

TEST(PhysicsUnits, PositionVelocityAndAngleAreScreenUnitsPerFrame) {
    Physics p;
    const BodyId b = p.createBody(1, {.position = {960.5, 300.25}}, FixtureDef{});
    EXPECT_NEAR(p.position(b).x, 960.5, 1e-3);
    EXPECT_NEAR(p.position(b).y, 300.25, 1e-3);

    // 12 and -5 give a speed of exactly 13, which shows that speed is the length of the vector and
    // has no sign.
    p.setVelocity(b, {12, -5});
    p.setAngularVelocity(b, 30);
    EXPECT_NEAR(p.speed(b), 13, 1e-4);
    p.step();
    // One frame moves by exactly one frame's velocity; y grows downward, turns count anticlockwise.
    EXPECT_NEAR(p.position(b).x, 972.5, 1e-3);
    EXPECT_NEAR(p.position(b).y, 295.25, 1e-3);
    EXPECT_NEAR(p.angle(b), 30, 1e-3);
    EXPECT_NEAR(p.velocity(b).x, 12, 1e-4);
    EXPECT_NEAR(p.angularVelocity(b), 30, 1e-3);

    p.setPosition(b, {100, 200});
    p.setAngle(b, -45);
    EXPECT_NEAR(p.position(b).x, 100, 1e-3);
    EXPECT_NEAR(p.angle(b), -45, 1e-4);
    EXPECT_NEAR(p.velocity(b).x, 12, 1e-4) << "placing a body keeps its velocity";
}

TEST(PhysicsUnits, BallRollingRightAlongTheFloorTurnsClockwiseOnScreen) {
    Physics p;
    addFloor(p, 2, 1000);
    // The ball starts one unit above the floor and falls at 10 a frame, so it lands in the first
    // step. Friction then drags on its underside, and a clockwise turn reads as negative.
    const BodyId ball = addBall(p, 1, {500, 1000 - 49 - 1}, {20, 10});
    for (int i = 0; i < 3; ++i)
        p.step();
    EXPECT_LT(p.angularVelocity(ball), -1);
}

TEST(PhysicsUnits, StaleHandlesReadZeroAndIgnoreWrites) {
    Physics p;
    // Placed away from the origin so that the 0 read later cannot be the body's old position.
    const BodyId b = p.createBody(7, {.position = {5, 5}}, FixtureDef{});
    p.destroyBody(b);
    EXPECT_FALSE(p.exists(b));
    EXPECT_EQ(p.owner(b), kNoEntity);
    p.setVelocity(b, {3, 3});
    EXPECT_EQ(p.position(b).x, 0);
    EXPECT_EQ(p.speed(b), 0);
    EXPECT_FALSE(p.exists(BodyId{}));
}

TEST(PhysicsSpeedCap, FastBallsAndSpinsKeepTheirSpeed) {
    struct Case {
        Vec2 v;
        double spin;
    };
    for (const Case c :
         {Case{{200, 0}, 0}, Case{{0, -200}, 120}, Case{{-500, 400}, 300}, Case{{1000, 0}, -350}}) {
        Physics p;
        const BodyId ball = addBall(p, 1, {0, 0}, c.v);
        p.setAngularVelocity(ball, c.spin);
        p.step();
        // Only the ball's own damping may slow it: 0.1 per second at 50 frames a second.
        const double damping = 1 + 0.1 / 50;
        const double speed = std::hypot(c.v.x, c.v.y);
        EXPECT_NEAR(p.speed(ball), speed / damping, speed * 1e-5) << speed;
        EXPECT_NEAR(p.angularVelocity(ball), c.spin / damping, 1e-3) << c.spin;
        // The distance moved depends on how much of the damping acts before the move, so it is
        // held between the two extremes: for a speed of 200, between 200 / 1.002 = 199.6 and 200.
        const double moved = std::hypot(p.position(ball).x, p.position(ball).y);
        EXPECT_GE(moved, speed / damping - 1e-3) << speed;
        EXPECT_LE(moved, speed + 1e-3) << speed;
    }
}

// A paddle at top speed meets a ball flying at it, from several starting phases: the ball never
// passes through, and the rebound, faster than anything before it, is not cut either.
TEST(PhysicsBullet, BallBouncesOffAPaddleAtTopSpeedInBothLayouts) {
    for (const Sizes& s : {kLarge, kSmall}) {
        for (double ballSpeed : {150.0, 500.0, 900.0}) {
            for (int phase = 0; phase < 8; ++phase) {
                Physics p;
                const BodyId paddle = addPaddle(p, 1, {1500, 540}, {}, s);
                // Each phase starts the ball an eighth of a frame's travel further back, so the
                // hit falls at a different point within a step. At 150 the starts run from 1050
                // down to 918.75.
                const double start = 1500 - (3 + phase / 8.0) * ballSpeed;
                const BodyId ball = addBall(p, 2, {start, 540}, {ballSpeed, 0}, s);
                bool touched = false;
                for (int i = 0; i < 5; ++i) {
                    // Set again before each step, so the paddle comes at full speed however much
                    // the hit took from it.
                    p.setVelocity(paddle, {-s.topSpeed, 0});
                    // The step must stand to the left of ||. The other way round, the first
                    // contact would short-circuit it and the world would stop moving.
                    touched = !stepAndCollect(p).empty() || touched;
                }
                const auto where = testing::Message()
                                   << s.ballRadius << " " << ballSpeed << " " << phase;
                EXPECT_TRUE(touched) << where;
                EXPECT_LT(p.position(ball).x, p.position(paddle).x) << where;
                // Restitution 0.8 off a body 150 times heavier: about its speed + 0.8 x closing.
                const double expected = s.topSpeed + 0.8 * (ballSpeed + s.topSpeed);
                // For the large layout and a ball at 150 this is 78 + 0.8 x 228 = 260.4. The 5%
                // leaves room for the paddle's finite mass and the ball's damping.
                EXPECT_NEAR(-p.velocity(ball).x, expected, 0.05 * expected) << where;
            }
        }
    }
}

TEST(PhysicsFilter, OnlyTheNamedPairsCollide) {
    const FixtureDef letter{.radius = 60, .category = 8, .mask = 0};
    struct Case {
        const char* name;
        FixtureDef mover;
        FixtureDef target;
        bool bullet;
        bool collides;
    };
    const Case cases[] = {
        {"ball and paddle", ballFixture(), paddleFixture(), true, true},
        {"ball and wall", ballFixture(), endWallFixture(), true, true},
        {"paddle and paddle", paddleFixture(), paddleFixture(), false, false},
        {"paddle and wall", paddleFixture(), endWallFixture(), false, false},
        {"letter and ball", letter, ballFixture(), false, false},
        {"letter and wall", letter, endWallFixture(), false, false},
    };
    for (const Case& c : cases) {
        Physics p;
        // Only the wall fixtures set a box, so its width tells a wall, which must not move, from a
        // round body.
        const BodyType targetType = c.target.box.x > 0 ? BodyType::Static : BodyType::Dynamic;
        p.createBody(2, {.type = targetType, .position = {1000, 540}}, c.target);
        const BodyId mover = p.createBody(
            1, {.position = {500, 540}, .velocity = {25, 0}, .bullet = c.bullet}, c.mover);
        bool touched = false;
        // At 25 a frame, 60 frames carry an unhindered mover from 500 to about 2000, well past the
        // target at 1000. Ending left of 1000 therefore means it was stopped or thrown back.
        for (int i = 0; i < 60; ++i)
            touched = !stepAndCollect(p).empty() || touched;
        EXPECT_EQ(touched, c.collides) << c.name;
        EXPECT_EQ(p.position(mover).x < 1000, c.collides) << c.name;
    }
}

TEST(PhysicsContacts, ReportedOnceAFrameWithTheBounceAlreadyMade) {
    Physics p;
    addRightWall(p, 2, 1000);
    const BodyId ball = addBall(p, 1, {900, 540}, {30, 0});
    int frames = 0;
    // All the work is in the condition: each pass steps once, and frames counts the steps without
    // a contact. The gap of 51 closes in the second step at 30 a frame, and the limit keeps a
    // missed contact from looping forever.
    while (stepAndCollect(p).empty() && ++frames < 20) {
    }
    ASSERT_LT(frames, 20);
    EXPECT_LT(p.velocity(ball).x, 0) << "the handler sees the rebound";

    // Creeping against the wall, the pair is reported every frame, and once per frame.
    p.setPosition(ball, {1000 - 49 - 0.5, 540});
    for (int i = 0; i < 10; ++i) {
        // Renewed each frame to keep the ball pressing on the wall. The speed is low enough not to
        // bounce, since even 0.6 does not in the material test below.
        p.setVelocity(ball, {0.5, 0});
        // Comparing the whole list catches a missing pair, a doubled one and a swapped order. The
        // ball's owner comes first although the wall was created before it.
        EXPECT_EQ(stepAndCollect(p), (Pairs{{1, 2}})) << i;
    }
}

TEST(PhysicsContacts, PairsOfARemovedOwnerAreSkipped) {
    // A ball wedged in a corner touches the floor (2) and the end wall (3) at once.
    Physics p;
    // With radius 49 the ball's edges lie exactly on 1000 in both directions, so the first step
    // presses it into both walls.
    const BodyId ball = addBall(p, 1, {951, 951}, {10, 10});
    addFloor(p, 2, 1000);
    addRightWall(p, 3, 1000);
    p.step();

    Pairs seen;
    p.forEachContact([&](EntityId a, EntityId b) {
        seen.emplace_back(a, b);
        // Takes the ball away while its pair with the end wall is still to come, so that pair must
        // be skipped and seen holds only the first.
        p.removeBodiesOf(1);
    });
    EXPECT_EQ(seen, (Pairs{{1, 2}}));
    EXPECT_FALSE(p.exists(ball));
    EXPECT_EQ(p.bodyCount(), 2u);

    // Creating and clearing inside the walk is safe too.
    addBall(p, 4, {951, 951}, {10, 10});
    p.step();
    int calls = 0;
    // The first call empties the world and adds a body for a new owner. The second pair's bodies
    // are gone by then, and the newcomer must not be taken for one of them.
    p.forEachContact([&](EntityId, EntityId) {
        ++calls;
        p.clear();
        addBall(p, 5, {0, 0});
    });
    EXPECT_EQ(calls, 1);
}

TEST(PhysicsMaterial, RestitutionAndDampingActAsConfigured) {
    {
        Physics p;
        addRightWall(p, 2, 1000);
        const BodyId ball = addBall(p, 1, {900, 540}, {10, 0});
        // The gap of 51 closes in the sixth step at 10 a frame, and 0.8 of that speed comes back.
        // The tolerance covers the ball's slight damping over the ten steps.
        for (int i = 0; i < 10; ++i)
            p.step();
        EXPECT_NEAR(p.velocity(ball).x, -8, 0.3);
    }
    {
        // Below the restitution threshold an impact does not bounce.
        Physics p;
        addRightWall(p, 2, 1000);
        const BodyId ball = addBall(p, 1, {1000 - 49 - 0.3, 540}, {0.6, 0});
        for (int i = 0; i < 5; ++i)
            p.step();
        EXPECT_NEAR(p.velocity(ball).x, 0, 0.05);
    }
    {
        Physics p;
        const BodyId ball = addBall(p, 1, {0, 0}, {20, 0});
        // Far out of reach, as the ball travels less than 1000 units in the 50 frames, so only
        // damping changes either body.
        const BodyId paddle = addPaddle(p, 2, {5000, 0});
        p.setAngularVelocity(paddle, 100);
        p.step();
        // Damping divides by 1 + rate / 50 each frame, here 20.98, which leaves about 4.77 of the
        // 100.
        EXPECT_NEAR(p.angularVelocity(paddle), 100 / (1 + 999.0 / 50), 1e-3);
        // Starts at 1 because one step is already made. The total is 50, one second, after which
        // the ball's 20 has dropped to about 18.1.
        for (int i = 1; i < 50; ++i)
            p.step();
        EXPECT_NEAR(p.speed(ball), 20 / std::pow(1 + 0.1 / 50, 50), 1e-3);
    }
}

TEST(PhysicsOwnership, RemovalAndClearDropBodiesAndNeverReuseHandles) {
    Physics p;
    const BodyId a1 = addBall(p, 1, {0, 0});
    const BodyId a2 = addPaddle(p, 1, {500, 0});
    const BodyId b = addPaddle(p, 2, {900, 0});
    EXPECT_EQ(p.owner(a2), 1u);
    p.removeBodiesOf(1);
    EXPECT_FALSE(p.exists(a1));
    EXPECT_FALSE(p.exists(a2));
    EXPECT_TRUE(p.exists(b));
    p.clear();
    EXPECT_EQ(p.bodyCount(), 0u);
    // Created right after the clear and for b's old owner, where a reused handle would be most
    // likely to show: the old one must neither equal the new one nor come alive again.
    const BodyId fresh = addBall(p, 2, {0, 0});
    EXPECT_FALSE(fresh == b);
    EXPECT_FALSE(p.exists(b));
}

// A short rally: two paddles chase the ball between four walls.
std::vector<double> playRally(Physics& p, int frames) {
    const BodyId left = addPaddle(p, 1, {192, 540});
    const BodyId right = addPaddle(p, 2, {1728, 540});
    // One unit off the paddles' line and moving at a slant, so that hits are off centre and turn
    // the ball, which gives the traced angles something to show.
    const BodyId ball = addBall(p, 3, {960, 541}, {-37, 11});
    // Two of the walls are kinematic and two static, so the rally covers both types. The centre at
    // 59 - 100 puts this one's inner edge at y = 59.
    p.createBody(4, {.type = BodyType::Kinematic, .position = {960, 59 - 100}}, wallFixture());
    addFloor(p, 5, 1080 - 59);
    p.createBody(6, {.type = BodyType::Kinematic, .position = {59 - 100, 540}}, endWallFixture());
    addRightWall(p, 7, 1920 - 59);
    std::vector<double> trace;
    for (int f = 0; f < frames; ++f) {
        for (BodyId paddle : {left, right}) {
            const Vec2 at = p.position(paddle), target = p.position(ball);
            const double dx = target.x - at.x, dy = target.y - at.y;
            // d is at least 1, so a paddle right on the ball does not divide by zero. The speed is
            // capped at 60 but never overshoots: an offset of (300, 400) gives (36, 48), while
            // (30, 40) is covered whole in one frame.
            const double d = std::max(1.0, std::hypot(dx, dy)), s = std::min(60.0, d);
            p.setVelocity(paddle, {dx / d * s, dy / d * s});
        }
        p.step();
        p.forEachContact([](EntityId, EntityId) {});
        // Nine values a frame, so 300 frames give 2700. Any difference feeds back through the
        // chasing paddles and grows, which makes a long trace a sharp test.
        for (BodyId b : {left, right, ball}) {
            trace.push_back(p.position(b).x);
            trace.push_back(p.position(b).y);
            trace.push_back(p.angle(b));
        }
    }
    return trace;
}

TEST(PhysicsDeterminism, SameStartGivesBitIdenticalRuns) {
    Physics first, second;
    const std::vector<double> a = playRally(first, 300);
    const std::vector<double> b = playRally(second, 300);
    // Checked first, since the loop indexes b by the size of a. The values are then compared
    // exactly, without a tolerance.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(a[i], b[i]) << "value " << i;
    // A cleared world replays the same.
    first.clear();
    EXPECT_EQ(playRally(first, 300), a);
}

}  // namespace
}  // namespace aircup
