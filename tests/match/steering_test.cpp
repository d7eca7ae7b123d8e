// Keys and gamepads steer the paddles through the players' steering fingers: the same drag, the
// same halves, clamps, ownership and top speeds as a real finger.

#include <gtest/gtest.h>

#include <cmath>

#include "match/match_fixture.hpp"
#include "match/quit.hpp"
#include "match/steering.hpp"

namespace aircup {
namespace {

using testing::MatchGame;
using testing::MatchOptions;

constexpr double kTol = 1e-3;

void key(MatchGame& m, Key k, bool down) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = k;
    m.game().input().queue(e);
}

void stick(MatchGame& m, int player, Vec2 deflection) {
    InputEvent e;
    e.type = InputEvent::Type::Stick;
    e.point = player;
    e.pos = deflection;
    m.game().input().queue(e);
}

Vec2 at(MatchGame& m, BodyEntity& paddle) {
    return paddle.position(m.game());
}

void parkBall(MatchGame& m) {
    m.ball()->place(m.game(), {m.size().x / 2, 200});
}

// Runs until the paddle has moved; how far it then moves in one frame.
double stride(MatchGame& m, BodyEntity& paddle) {
    Vec2 before = at(m, paddle);
    for (int i = 0;
         i < 5 && std::hypot(at(m, paddle).x - before.x, at(m, paddle).y - before.y) < kTol; ++i)
        m.frames(1);
    before = at(m, paddle);
    m.frames(1);
    return std::hypot(at(m, paddle).x - before.x, at(m, paddle).y - before.y);
}

TEST(Steering, AHeldKeyOrStickMovesThePaddleAtItsOwnTopSpeed) {
    struct Case {
        const char* what;
        MatchOptions options;
        int player;
        Key key;          // Key::Back: the stick instead
        Vec2 deflection;  // the stick's
        double speed;
    };
    const Case cases[] = {
        {"left arrow, 1920", {}, 0, Key::Left, {}, 78},
        {"left arrow, 1280", {.display = {1280, 720}}, 0, Key::Left, {}, 54.6},
        {"up arrow", {}, 0, Key::Up, {}, 78},
        {"D, second human", {.multiplayer = 1}, 1, letterKey('d'), {}, 75},
        {"S, second human, 1280",
         {.display = {1280, 720}, .multiplayer = 1},
         1,
         letterKey('s'),
         {},
         52.5},
        {"first stick, half way", {}, 0, Key::Back, {-0.5, 0}, 39},
        {"first stick, diagonal, no faster", {}, 0, Key::Back, {-1, -1}, 78},
        {"second stick", {.multiplayer = 1}, 1, Key::Back, {1, 0}, 75},
    };
    for (const Case& c : cases) {
        MatchGame m(c.options);
        parkBall(m);
        m.frames(30);  // past the opponent's hold-off
        BodyEntity& paddle = c.player == 0 ? static_cast<BodyEntity&>(m.you()) : m.enemy();
        if (c.key == Key::Back)
            stick(m, c.player, c.deflection);
        else
            key(m, c.key, true);
        EXPECT_NEAR(stride(m, paddle), c.speed, kTol) << c.what;
        const int owner = c.player == 0 ? m.you().canfollow : m.enemy().canfollow;
        EXPECT_EQ(owner, steeringFinger(c.player)) << c.what;
    }
}

TEST(Steering, ThePaddleStopsWhenLetGoAndKeepsToItsArea) {
    MatchGame m;
    parkBall(m);
    key(m, Key::Left, true);
    m.frames(40);
    // The centre line holds it, however long the key is held.
    EXPECT_NEAR(at(m, m.you()).x, 960, kTol);
    key(m, Key::Left, false);
    key(m, Key::Down, true);
    m.frames(40);
    EXPECT_NEAR(at(m, m.you()).y, 1080 - 59 - 133.5, kTol);
    key(m, Key::Down, false);
    m.frames(2);
    const Vec2 stopped = at(m, m.you());
    m.frames(10);
    EXPECT_NEAR(at(m, m.you()).x, stopped.x, 0.5);
    EXPECT_NEAR(at(m, m.you()).y, stopped.y, 0.5);
    // Pressed again at once, it moves from where it stands: no jump toward an old target.
    key(m, Key::Right, true);
    m.frames(3);
    EXPECT_NEAR(at(m, m.you()).y, stopped.y, 0.5);
    EXPECT_GT(at(m, m.you()).x, stopped.x + 100);
}

TEST(Steering, FingersAndKeysShareThePaddleByTheFingersRules) {
    {  // A finger that owns the paddle keeps it: the keys do nothing meanwhile.
        MatchGame m;
        parkBall(m);
        m.down(0, {1500, 540});
        m.frames(20);
        key(m, Key::Up, true);
        m.frames(20);
        EXPECT_EQ(m.you().canfollow, 0);
        EXPECT_NEAR(at(m, m.you()).y, 540, kTol);
    }
    {  // Once the keys have been let go a while, their finger is lifted and a finger takes over.
        MatchGame m;
        parkBall(m);
        key(m, Key::Up, true);
        m.frames(5);
        key(m, Key::Up, false);
        m.frames(kSteeringLetGoFrames + 2);
        EXPECT_EQ(m.you().canfollow, -1);
        EXPECT_FALSE(m.game().input().touch(steeringFinger(0)).down);
        m.down(0, {1500, 700});
        m.frames(20);
        EXPECT_EQ(m.you().canfollow, 0);
        EXPECT_NEAR(at(m, m.you()).x, 1450, kTol);
    }
    {  // W/A/S/D steer nothing in a single-player match: the computer keeps the left paddle.
        MatchGame m;
        parkBall(m);
        m.frames(30);
        key(m, letterKey('d'), true);
        m.frames(10);
        EXPECT_EQ(m.enemy().canfollow, -1);
        EXPECT_FALSE(m.game().input().touch(steeringFinger(1)).down);
    }
    {  // The second human near the centre line presses again without losing the line.
        MatchGame m({.multiplayer = 1});
        parkBall(m);
        m.frames(30);
        key(m, letterKey('d'), true);
        m.frames(30);
        ASSERT_NEAR(at(m, m.enemy()).x, 960, kTol);
        key(m, letterKey('d'), false);
        m.frames(kSteeringLetGoFrames + 2);
        ASSERT_EQ(m.enemy().canfollow, -1);
        key(m, letterKey('w'), true);
        m.frames(10);
        EXPECT_EQ(m.enemy().canfollow, steeringFinger(1));
        EXPECT_GT(at(m, m.enemy()).x, 960 - 60);
        EXPECT_LT(at(m, m.enemy()).y, 540 - 100);
    }
}

TEST(Steering, AKeysFingerTapsNothing) {
    // The second human steers through the quit offer as it fades; the match goes on.
    MatchGame m({.multiplayer = 1});
    ASSERT_TRUE(m.game().find<Yesobj>());
    key(m, letterKey('d'), true);
    m.frames(30);
    key(m, letterKey('d'), false);
    m.frames(kSteeringLetGoFrames + 2);
    EXPECT_EQ(m.game().screen(), "wmplayground");
}

}  // namespace
}  // namespace aircup
