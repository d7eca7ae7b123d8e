#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "match/geometry.hpp"
#include "match/match_fixture.hpp"
#include "match/quit.hpp"

namespace aircup {
namespace {

using testing::MatchGame;

// On a 1920 x 1080 pitch the offer stands a quarter of the way across, midway between the left
// paddle's kick-off band and the bottom touch line.
constexpr Vec2 kOffer{480, (540 + 134 + 1080 - 59) / 2.0};

// Until the ball is first struck no paddle comes under the offer, and a second human's finger
// going for the left paddle does not land on it.
TEST(QuitOffer, StandsWhereNoPaddleIsAtKickOffAtEveryAspectAndInBothLayouts) {
    const Vec2 displays[] = {{1920, 1440}, {1920, 1080}, {2400, 1080}, {2520, 1080},
                             {1024, 768},  {1280, 720},  {1280, 549}};
    for (const Vec2 display : displays) {
        for (const double multiplayer : {0.0, 1.0}) {
            SCOPED_TRACE(std::to_string(int(display.x)) + "x" + std::to_string(int(display.y)) +
                         (multiplayer ? " two humans" : " against the computer"));
            MatchGame m({.display = display, .multiplayer = multiplayer});
            Game& g = m.game();
            const Yesobj* offer = g.find<Yesobj>();
            ASSERT_NE(offer, nullptr);
            const Pitch p = pitchOf(g);
            const MatchLayout& l = matchLayout(g);
            const Rect r = offer->bbox(g);
            EXPECT_GE(r.top, 0);
            EXPECT_LE(r.bottom, p.H);
            EXPECT_LT(r.right, p.W / 2 - l.ballRadius) << "clear of the ball at the centre";
            // Where a second human's finger lands to take the left paddle at kick-off.
            const Vec2 grab{m.enemy().x + l.fingerOffset, m.enemy().y};
            EXPECT_FALSE(r.contains(grab));
            // How far the nearest paddle's edge stays from the offer; negative: beneath it.
            double clear = 1e9;
            while (g.find<Yesobj>() && m.ball()->speed(g) == 0) {
                for (const BodyEntity* paddle :
                     {static_cast<BodyEntity*>(&m.you()), static_cast<BodyEntity*>(&m.enemy())}) {
                    const double dx = std::max({r.left - paddle->x, 0.0, paddle->x - r.right});
                    const double dy = std::max({r.top - paddle->y, 0.0, paddle->y - r.bottom});
                    clear = std::min(clear, std::hypot(dx, dy) - l.paddleRadius);
                }
                m.frames(1);
            }
            std::printf("quit offer at %dx%d%s: nearest paddle edge %+.0f units away\n",
                        int(display.x), int(display.y), multiplayer ? ", two humans" : "", clear);
            EXPECT_GT(clear, 0) << "a paddle under the offer before the first strike";
        }
    }
}

TEST(QuitOffer, ATapStillQuitsInItsFiftiethFrame) {
    MatchGame m;
    m.frames(49);
    Yesobj* offer = m.game().find<Yesobj>();
    ASSERT_NE(offer, nullptr);
    EXPECT_NEAR(offer->alphas, 0.7 - 49 * 0.013, 1e-9);
    m.down(0, kOffer);
    m.frames(1);
    EXPECT_EQ(m.game().screen(), "looseroom");
    // Nothing is recorded: the controller keeps the tables it had.
    EXPECT_EQ(m.planner().playerscore + m.planner().enemyscore, 0);
}

TEST(QuitOffer, IsGoneAfterItsFiftyThirdFrame) {
    MatchGame m;
    m.frames(52);
    ASSERT_NE(m.game().find<Yesobj>(), nullptr);
    m.frames(1);
    EXPECT_EQ(m.game().find<Yesobj>(), nullptr);
    m.down(0, kOffer);
    m.frames(1);
    EXPECT_EQ(m.game().screen(), "wmplayground");
}

TEST(QuitOffer, AnyFingerQuitsAndTwoAtOnceQuitOnce) {
    MatchGame m;
    m.frames(3);
    m.down(2, {kOffer.x - 100, kOffer.y});
    m.down(3, {kOffer.x + 100, kOffer.y + 50});
    m.frames(1);
    EXPECT_EQ(m.game().screen(), "looseroom");
    EXPECT_EQ(m.game().findAll<QuitObj>().size(), 1u);
    EXPECT_NE(m.game().findType("lostmessage"), nullptr);
    m.frames(1);
    EXPECT_EQ(m.game().screen(), "looseroom");
}

// On looseroom the quit button stands at (960, 820), 240 x 110.
struct Looseroom {
    Looseroom() {
        m.frames(1);
        m.down(0, kOffer);
        m.frames(1);
    }
    void tap(Vec2 down, Vec2 up) {
        m.down(0, down);
        m.frames(1);
        m.move(0, up);
        m.frames(1);
        m.up(0);
        m.frames(1);
    }
    MatchGame m;
};

TEST(QuitButton, RestartsOnlyOnAPressAndReleaseOnIt) {
    Looseroom l;
    ASSERT_EQ(l.m.game().screen(), "looseroom");
    l.tap({960, 820}, {400, 300});  // slid off
    EXPECT_EQ(l.m.game().screen(), "looseroom");
    l.tap({400, 300}, {960, 820});  // slid on
    EXPECT_EQ(l.m.game().screen(), "looseroom");
    l.m.down(0, {960, 820});
    l.m.frames(2);
    EXPECT_EQ(l.m.game().find<QuitObj>()->tint, Color::hex(0x0000FF));
    EXPECT_EQ(l.m.game().find<QuitObj>()->canrestart, 1);
    l.m.up(0);
    l.m.frames(1);
    EXPECT_EQ(l.m.game().screen(), "wcmainmenu");
}

TEST(QuitButton, IgnoresTapsUnderTheZoomHintButNotTheBackKey) {
    Looseroom l;
    l.m.g().haveshownzoomtut = 0;
    l.tap({960, 820}, {960, 820});
    EXPECT_EQ(l.m.game().screen(), "looseroom");
    EXPECT_EQ(l.m.game().find<QuitObj>()->tint, kWhite);
    l.m.game().input().queue({InputEvent::Type::KeyDown, 0, {}, Key::Back});
    l.m.frames(1);
    EXPECT_EQ(l.m.game().screen(), "wcmainmenu");
}

}  // namespace
}  // namespace aircup
