/*
 * Plays out what happens to the ball in a match: goals and the re-spawn, the flying letters, the
 * clock pause for a lingering ball, the walls that move with it, its sounds and the keys. A test
 * places the ball with a chosen velocity, runs a counted number of frames and then reads the
 * game's state. The frame counts matter, since a goal, its marker's first update and a letter's
 * first move happen within one frame. Unless a test sets a display, the numbers are for a 1920 by
 * 1080 pitch with borders of 59 and a ball radius of 49.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "match/goal.hpp"
#include "match/match_fixture.hpp"
#include "match/walls.hpp"

namespace aircup {
namespace {

using testing::MatchGame;
using testing::MatchOptions;

// Slack for values that pass through the physics; plain arithmetic is held to 1e-9 instead.
constexpr double kTol = 1e-3;

// A second human on the left, so that no opponent comes for a ball the test places.
constexpr MatchOptions kNoOpponent{.multiplayer = 1};

// Needs a ball on the pitch: m.ball() is null from a goal until the re-spawn. Without a velocity
// the ball is left at rest.
void put(MatchGame& m, Vec2 at, Vec2 v = {}) {
    m.ball()->place(m.game(), at);
    m.ball()->setVelocity(m.game(), v);
}

// The marker shrinks by 0.12 per update from 5, the first time in the goal's own frame. After 33
// updates it is at 5 - 3.96 = 1.04 and still there; the 34th would take it to 0.92, and by then
// the ball has replaced it.
TEST(Goal, ByTheLeftPaddleRespawnsTheBallOnTheRightHalfAfter34Updates) {
    MatchGame m;
    m.frames(1);
    ASSERT_EQ(m.g().clean100, 1);
    // Five units past the right end at 1920, which counts as a goal for the left side.
    put(m, {1925, 540});
    m.frames(1);
    EXPECT_EQ(m.planner().enemyscore, 1);
    EXPECT_EQ(m.planner().playerscore, 0);
    EXPECT_EQ(m.g().clean100, 0);
    EXPECT_EQ(m.ball(), nullptr);
    EXPECT_EQ(m.audio().count("sound_ballspawn"), 1);
    Wmballspawn* marker = m.game().find<Wmballspawn>();
    ASSERT_NE(marker, nullptr);
    // Two thirds of the width, 1920 x 2 / 3, on the half of the side that conceded.
    EXPECT_NEAR(marker->x, 1280, kTol);
    EXPECT_NEAR(marker->y, 540, kTol);
    EXPECT_NEAR(marker->size, 5 - 0.12, 1e-9);
    m.frames(32);
    EXPECT_EQ(m.ball(), nullptr);
    EXPECT_NEAR(m.game().find<Wmballspawn>()->xscale, 5 - 33 * 0.12, 1e-9);
    m.frames(1);
    EXPECT_EQ(m.game().find<Wmballspawn>(), nullptr);
    ASSERT_NE(m.ball(), nullptr);
    EXPECT_NEAR(m.ball()->position(m.game()).x, 1280, kTol);
    EXPECT_NEAR(m.ball()->position(m.game()).y, 540, kTol);
    EXPECT_EQ(m.game().physics().speed(m.ball()->body), 0);
    EXPECT_EQ(m.ball()->side, 2);  // its first update ran in the frame it appeared
}

// A ball at x below 0 scores for the right paddle and comes back at a third of the width, about
// 426.67 of 1280. The second goal raises the score again but adds no second banner.
TEST(Goal, ByTheRightPaddleOffersFirstGoalEveryTimeButShowsItOnce) {
    MatchGame m({.display = {1280, 720}});
    for (int goal = 1; goal <= 2; ++goal) {
        m.frames(1);
        put(m, {-3, 360});
        m.frames(1);
        EXPECT_EQ(m.planner().playerscore, goal);
        const Wmballspawn* marker = m.game().find<Wmballspawn>();
        ASSERT_NE(marker, nullptr);
        EXPECT_NEAR(marker->x, 1280 / 3.0, kTol);
        EXPECT_EQ(marker->image, "spr_ballspawn2");
        // With the update in the goal's frame this makes the 34 that the marker lasts, so the ball
        // is back for the next round.
        m.frames(33);
        ASSERT_NE(m.ball(), nullptr);
        EXPECT_NEAR(m.ball()->position(m.game()).x, 1280 / 3.0, kTol);
    }
    EXPECT_EQ(m.g().clean100, 1);
    EXPECT_EQ(m.g().achieveturn.size(), 1u);
    StoreAccess store(m.game().store());
    EXPECT_NE(store->read("achievements", "First goal", 0), 0);
}

// Conceding is what clears the flag, whoever holds the left paddle.
TEST(Goal, ByASecondHumanStillClearsClean100) {
    MatchGame m(kNoOpponent);
    m.frames(1);
    put(m, {1925, 540});
    m.frames(1);
    EXPECT_EQ(m.g().clean100, 0);
}

TEST(Goal, LettersFlyInEightFramesApartSlowOverTheRightHalfAndLeaveOnTheLeft) {
    MatchGame m;
    m.frames(1);
    put(m, {1925, 540});
    m.frames(1);
    const std::vector<std::string> order{"goalletter_G", "goalletter_O", "goalletter_A",
                                         "goalletter_L", "goalletter_u"};
    std::vector<std::string> seen;
    std::vector<int> bornAt;
    // Notes the frame in which each letter type is first seen. Types already noted are skipped, so
    // a letter in flight is not entered twice.
    auto look = [&](int frame) {
        for (Entity* e : m.game().entities())
            if (e->type().rfind("goalletter_", 0) == 0 &&
                std::find(seen.begin(), seen.end(), e->type()) == seen.end()) {
                seen.push_back(e->type());
                bornAt.push_back(frame);
            }
    };
    const GoalLetter* g = dynamic_cast<GoalLetter*>(m.game().findType("goalletter_G"));
    ASSERT_NE(g, nullptr);
    // Created at W + 240 with -100, braked by 0.948 in its first update, then moved.
    EXPECT_NEAR(g->hspeed, -94.8, 1e-9);
    EXPECT_NEAR(g->x, 2160 - 94.8, 1e-9);
    // Frame 0 is the goal's own frame, in which the first letter already exists.
    look(0);
    for (int f = 1; f <= 200; ++f) {
        const Entity* o = m.game().findType("goalletter_O");
        // Holds the id and not the pointer, because the letter may leave and be destroyed during
        // the frame; the lookup afterwards then finds nothing and the check is skipped.
        const EntityId id = o ? o->id() : kNoEntity;
        const double before = o ? o->hspeed : 0, x = o ? o->x : 0;
        m.frames(1);
        look(f);
        if (const Entity* still = m.game().entity(id)) {
            // The factor depends on where the letter was before the frame: beyond the centre line
            // at 960 it keeps 95% of its speed, and from 960 leftward it gains 20% per frame.
            EXPECT_NEAR(still->hspeed, before * (x > 960 ? 0.95 : 1.2), 1e-9);
        }
    }
    EXPECT_EQ(seen, order);
    EXPECT_EQ(bornAt, (std::vector<int>{0, 8, 16, 24, 32}));
    for (const std::string& t : order)
        EXPECT_EQ(m.game().findType(t), nullptr) << t << " never left";
}

// The first frame adds nothing to the count, so 71 frames give 70 and the clock still runs; the
// next brings 71 and the pause.
TEST(Linger, TheClockPausesFromThe71stSlowFrameOnAHalfUntilTheBallCrosses) {
    MatchGame m(kNoOpponent);
    put(m, {1500, 300});
    m.frames(71);
    EXPECT_EQ(m.ball()->timerpause, 0);
    EXPECT_EQ(m.ball()->sider, 70);
    m.frames(1);
    EXPECT_EQ(m.ball()->timerpause, 1);
    m.frames(5);
    EXPECT_EQ(m.ball()->timerpause, 1);
    // Fast frames neither count nor reset; crossing the line resets.
    m.ball()->setVelocity(m.game(), {-30, 0});
    // The count stays at the 76 reached before the push: 71 at the pause and five more slow
    // frames.
    m.frames(5);
    EXPECT_EQ(m.ball()->sider, 76);
    // At 30 units a frame the 540 units from 1500 to the centre line take about 18 frames, so 25
    // in all leave room for some slowing.
    m.frames(20);
    EXPECT_EQ(m.ball()->side, 1);
    EXPECT_EQ(m.ball()->sider, 0);
    EXPECT_EQ(m.ball()->timerpause, 0);
}

// Each ball starts exactly touching a wall, for example at y = 1080 - 59 - 49 = 972, and creeps
// into it at 0.1. The touch must turn that into 0.5 away from the wall. The end wall cases lie at
// y 150 and 950, clear of the goal mouth.
TEST(Walls, NudgeACreepingBallAwayAtHalfAUnitPerFrame) {
    struct Case {
        Vec2 at, v;
        Vec2 expected;  // the component across the wall after the touch
        bool vertical;
    };
    const double r = 49;
    const Case cases[] = {
        {{800, 1080 - 59 - r}, {10, 0.1}, {0, -0.5}, true},
        {{800, 59 + r}, {10, -0.1}, {0, 0.5}, true},
        {{59 + r, 150}, {-0.1, 10}, {0.5, 0}, false},
        {{1920 - 59 - r, 950}, {0.1, -10}, {-0.5, 0}, false},
    };
    // A fresh match for each case, so that no earlier touch or speed carries over.
    for (const Case& c : cases) {
        MatchGame m(kNoOpponent);
        m.frames(1);
        put(m, c.at, c.v);
        m.frames(2);
        const Vec2 v = m.ball()->velocity(m.game());
        // Picks the component across the wall: y for the top and bottom walls, x for the end
        // walls. The speed along the wall is not checked.
        if (c.vertical)
            EXPECT_NEAR(v.y, c.expected.y, kTol) << c.at.x << "," << c.at.y;
        else
            EXPECT_NEAR(v.x, c.expected.x, kTol) << c.at.x << "," << c.at.y;
    }
}

// The end walls take the ball's height until it comes level with the mouth, then wait 64 units
// outside the nearer post: at 206.64 above and 873.36 below.
TEST(Walls, FollowTheBallAndWaitAtTheMouthEdges) {
    MatchGame m(kNoOpponent);
    const double yUp = 59 + 0.22 * 962 - 64, yLow = 1080 - 59 - 0.22 * 962 + 64;
    struct Case {
        double ballY, endWallY;
    };
    // 539, 540 and 541 pin the switch at mid-height. One unit either way sends the walls to the
    // upper or lower waiting place; exactly 540 puts them in the middle of the mouth.
    for (const Case& c : {Case{150, 150}, Case{400, yUp}, Case{539, yUp}, Case{540, 540},
                          Case{541, yLow}, Case{700, yLow}, Case{950, 950}}) {
        put(m, {900, c.ballY});
        m.frames(1);
        for (const char* type : {"updownleft", "updownright"})
            EXPECT_NEAR(m.game().findType(type)->y, c.endWallY, kTol) << type << " " << c.ballY;
        // The side walls follow the ball's x with no waiting place, as they have no mouth to keep
        // open.
        for (auto* side : m.game().findAll<Leftright>())
            EXPECT_NEAR(side->x, 900, kTol);
    }
    // Between a goal and the re-spawn the walls stay where they were.
    put(m, {1925, 700});
    // Scores, so there is no ball to follow; the ten frames after it are well inside the 34
    // updates before the re-spawn.
    m.frames(1);
    const double waited = m.game().findType("updownleft")->y;
    m.frames(10);
    EXPECT_EQ(m.game().findType("updownleft")->y, waited);
    // The re-spawned ball at mid-height draws them to the middle of the mouth.
    m.frames(30);
    ASSERT_NE(m.ball(), nullptr);
    EXPECT_NEAR(m.game().findType("updownright")->y, 540, kTol);
}

TEST(Sounds, FollowTheSpeedRulesAndTheMute) {
    {
        MatchGame m(kNoOpponent);
        m.frames(1);
        // The top wall touches the ball at y = 59 + 49 = 108, 192 units away, so at 30 a frame the
        // ball gets there in about seven of the ten frames.
        put(m, {800, 300}, {0, -30});
        m.frames(10);
        EXPECT_EQ(m.audio().count("sound_wall"), 1);
        // Not over a wall sound that is still playing.
        m.audio().busy = "sound_wall";
        // Repeats the same shot, so the unchanged count can come only from the sound being busy.
        put(m, {800, 300}, {0, -30});
        m.frames(10);
        EXPECT_EQ(m.audio().count("sound_wall"), 1);
        m.audio().busy.clear();
        // A slow touch is silent.
        put(m, {800, 59 + 49 + 1}, {0, -1.5});
        m.frames(5);
        EXPECT_EQ(m.audio().count("sound_wall"), 1);
        // A paddle hit with more than 3 units per frame between them.
        put(m, {1400, 540}, {20, 0});
        m.frames(10);
        EXPECT_EQ(m.audio().count("sound_col"), 1);
    }
    {
        MatchGame m(kNoOpponent);
        m.g().mute = 1;
        // The match was set up before the mute was switched on, so whatever it played until then
        // is thrown out.
        m.audio().played.clear();
        m.frames(1);
        put(m, {800, 300}, {0, -30});
        m.frames(10);
        // A goal on top of the wall hit, since it would otherwise play the spawn sound.
        put(m, {1925, 540});
        m.frames(1);
        EXPECT_TRUE(m.audio().played.empty());
    }
}

// Covers both states of a running match: with a ball in play, and in the gap after a goal when
// just the marker is there.
TEST(Keys, RRestartsWhileABallOrASpawnMarkerExists) {
    for (bool marker : {false, true}) {
        MatchGame m;
        m.frames(1);
        if (marker) {
            put(m, {1925, 540});
            m.frames(1);
            ASSERT_EQ(m.ball(), nullptr);
        }
        m.game().input().queue({InputEvent::Type::KeyDown, 0, {}, letterKey('r')});
        m.frames(1);
        EXPECT_EQ(m.game().screen(), "wcmainmenu");
    }
}

// Presses and releases each letter in turn, so none is still held when the next goes down. The
// match must stay on its screen and no savegame file may appear.
TEST(Keys, TheDeveloperKeysAreDeadWhereTheyAreNotAskedFor) {
    MatchGame m({.developerKeys = false});
    m.frames(1);
    for (char letter : {'r', 's', 'l', 't', 'b'}) {
        m.game().input().queue({InputEvent::Type::KeyDown, 0, {}, letterKey(letter)});
        m.frames(1);
        m.game().input().queue({InputEvent::Type::KeyUp, 0, {}, letterKey(letter)});
        m.frames(1);
    }
    EXPECT_EQ(m.game().screen(), "wmplayground");
    EXPECT_FALSE(std::filesystem::exists(m.dir() / "savegame"));
}

}  // namespace
}  // namespace aircup
