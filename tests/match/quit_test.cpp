#include <gtest/gtest.h>

#include "match/match_fixture.hpp"
#include "match/quit.hpp"

namespace aircup {
namespace {

using testing::MatchGame;

// The offer stands at (W/4, H/2) with a 300 x 160 image in the test assets.
constexpr Vec2 kOffer{480, 540};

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
