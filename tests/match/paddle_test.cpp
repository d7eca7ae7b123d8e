#include <gtest/gtest.h>

#include <cmath>

#include "match/match_fixture.hpp"

namespace aircup {
namespace {

using testing::MatchGame;
using testing::MatchOptions;

constexpr double kTol = 1e-3;

Vec2 pos(MatchGame& m, BodyEntity& e) {
    return e.position(m.game());
}

// The ball out of the way, so nothing but the drag moves the paddles.
void parkBall(MatchGame& m) {
    m.ball()->place(m.game(), {m.size().x / 2, 200});
}

TEST(Drag, AHeldFingerBringsThePaddleLeftOfItAndHoldsItThere) {
    struct Case {
        MatchOptions options;
        Vec2 finger;
        Vec2 expected;
    };
    // 1920 layout: offset 50, half-extent 133.5; 1280 layout: offset 40, half-extent 89.5.
    const Case cases[] = {
        {{}, {1500, 600}, {1450, 600}},
        {{.display = {1280, 720}}, {1000, 400}, {960, 400}},
        // Beyond the right end, the top line and the centre line: the clamps hold it in.
        {{}, {1915, 600}, {1920 - 59 - 133.5, 600}},
        {{}, {1500, 5}, {1450, 59 + 133.5}},
        {{}, {1000, 1075}, {960, 1080 - 59 - 133.5}},
        {{.display = {1280, 720}}, {1275, 715}, {1280 - 40 - 89.5, 720 - 40 - 89.5}},
    };
    for (const Case& c : cases) {
        MatchGame m(c.options);
        parkBall(m);
        m.down(0, c.finger);
        m.frames(40);
        EXPECT_NEAR(pos(m, m.you()).x, c.expected.x, kTol) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(pos(m, m.you()).y, c.expected.y, kTol) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(m.game().physics().speed(m.you().body), 0, kTol);
        EXPECT_EQ(m.you().canfollow, 0);
    }
}

TEST(Drag, AJumpOfTheFingerMovesThePaddleAtItsTopSpeedUntilItArrives) {
    struct Case {
        MatchOptions options;
        double topSpeed;
    };
    for (const Case& c : {Case{{}, 78}, Case{{.display = {1280, 720}}, 54.6}}) {
        MatchGame m(c.options);
        parkBall(m);
        const double offset = m.size().x == 1920 ? 50 : 40;
        const Vec2 start{m.size().x * 0.8, m.size().y / 2};
        m.down(0, {start.x + offset, start.y});
        m.frames(20);
        ASSERT_NEAR(pos(m, m.you()).x, start.x, kTol);
        m.move(0, {start.x + offset - 300, start.y});
        double x = pos(m, m.you()).x;
        int steps = 0;
        while (std::fabs(pos(m, m.you()).x - (start.x - 300)) > kTol && steps < 20) {
            m.frames(1);
            const double moved = x - pos(m, m.you()).x;
            x = pos(m, m.you()).x;
            ++steps;
            if (std::fabs(x - (start.x - 300)) > kTol) {
                EXPECT_NEAR(moved, c.topSpeed, kTol);
            }
        }
        EXPECT_EQ(steps, int(std::ceil(300 / c.topSpeed)));
    }
}

TEST(Drag, MovesThePaddleInTheFrameOfTheTouch) {
    MatchGame m;
    parkBall(m);
    const Vec2 start = pos(m, m.you());
    m.down(0, {start.x + 50 - 30, start.y + 20});
    m.frames(1);
    EXPECT_NEAR(pos(m, m.you()).x, start.x - 30, kTol);
    EXPECT_NEAR(pos(m, m.you()).y, start.y + 20, kTol);
    m.move(0, {start.x + 50 - 60, start.y});
    m.frames(1);
    EXPECT_NEAR(pos(m, m.you()).x, start.x - 60, kTol);
}

TEST(Drag, LiftingTheFingerStopsThePaddleInThatFrame) {
    MatchGame m;
    parkBall(m);
    m.down(0, {1000, 900});
    m.frames(2);
    ASSERT_NEAR(m.game().physics().speed(m.you().body), 78, kTol);
    m.up(0);
    m.frames(1);
    const Vec2 stopped = pos(m, m.you());
    EXPECT_EQ(m.you().canfollow, -1);
    EXPECT_NEAR(m.game().physics().speed(m.you().body), 0, kTol);
    m.frames(3);
    EXPECT_NEAR(pos(m, m.you()).x, stopped.x, kTol);
    EXPECT_NEAR(pos(m, m.you()).y, stopped.y, kTol);
}

TEST(Drag, OwnershipOfTouches) {
    {  // The left half does nothing in a single-player match.
        MatchGame m;
        parkBall(m);
        const Vec2 start = pos(m, m.you());
        m.down(0, {400, 400});
        m.frames(10);
        EXPECT_EQ(m.you().canfollow, -1);
        EXPECT_EQ(m.enemy().canfollow, -1);
        EXPECT_NEAR(pos(m, m.you()).x, start.x, kTol);
    }
    {  // Simultaneous presses: the highest number wins.
        MatchGame m;
        parkBall(m);
        m.down(1, {1200, 300});
        m.down(3, {1600, 800});
        m.down(2, {1300, 700});
        m.frames(30);
        EXPECT_EQ(m.you().canfollow, 3);
        EXPECT_NEAR(pos(m, m.you()).x, 1550, kTol);
    }
    {  // A touch keeps its paddle across the centre line; the paddle waits at the line.
        MatchGame m;
        parkBall(m);
        m.down(0, {1500, 540});
        m.frames(5);
        m.move(0, {300, 500});
        m.frames(30);
        EXPECT_EQ(m.you().canfollow, 0);
        EXPECT_NEAR(pos(m, m.you()).x, 960, kTol);
        EXPECT_NEAR(pos(m, m.you()).y, 500, kTol);
    }
    {  // A touch pressed while another owns the paddle is ignored, even after the owner lifts.
        MatchGame m;
        parkBall(m);
        m.down(0, {1500, 540});
        m.frames(5);
        m.down(1, {1200, 300});
        m.frames(5);
        m.up(0);
        m.frames(10);
        EXPECT_EQ(m.you().canfollow, -1);
        const Vec2 parked = pos(m, m.you());
        EXPECT_NEAR(parked.x, 1450, kTol);
        m.move(1, {1300, 300});
        m.frames(5);
        EXPECT_NEAR(pos(m, m.you()).x, parked.x, kTol);
        m.up(1);
        m.frames(1);
        m.down(1, {1300, 300});
        m.frames(10);
        EXPECT_EQ(m.you().canfollow, 1);
        EXPECT_NEAR(pos(m, m.you()).x, 1250, kTol);
    }
}

TEST(Drag, ASecondHumanDrivesTheLeftPaddleMirrored) {
    MatchGame m({.multiplayer = 1});
    parkBall(m);
    // The opponent waits for its hold-off like the computer does.
    m.down(4, {300, 700});
    m.frames(5);
    EXPECT_EQ(m.enemy().canfollow, -1);
    m.up(4);
    m.frames(25);
    ASSERT_EQ(m.g().candoshit, 1);
    const Vec2 start = pos(m, m.enemy());
    m.down(4, {start.x + 40 + 400, start.y});
    m.frames(1);
    // In the frame of the touch, at the second human's top speed of 75.
    EXPECT_NEAR(pos(m, m.enemy()).x, start.x + 75, kTol);
    m.frames(30);
    EXPECT_NEAR(pos(m, m.enemy()).x, start.x + 390, kTol);
    // The left paddle may not cross the centre line nor pass the left end.
    m.move(4, {1500, 540});
    m.frames(30);
    EXPECT_NEAR(pos(m, m.enemy()).x, 960, kTol);
    m.move(4, {0, 540});
    m.frames(30);
    EXPECT_NEAR(pos(m, m.enemy()).x, 59 + 133.5, kTol);
    // Both paddles on the centre line overlap without pushing each other.
    m.move(4, {1500, 540});
    m.down(0, {1000, 540});
    m.frames(40);
    EXPECT_NEAR(pos(m, m.enemy()).x, 960, kTol);
    EXPECT_NEAR(pos(m, m.you()).x, 960, kTol);
    EXPECT_NEAR(pos(m, m.enemy()).y, 540, kTol);
    EXPECT_NEAR(pos(m, m.you()).y, 540, kTol);
}

}  // namespace
}  // namespace aircup
