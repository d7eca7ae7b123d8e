#include <gtest/gtest.h>

#include "match/match_fixture.hpp"
#include "match/quit.hpp"
#include "picker/carousel.hpp"
#include "tournament/flow_fixture.hpp"

namespace aircup {
namespace {

using testing::Flow;
using testing::MatchGame;

// The built-in player on the game's own screens, drawn with the game's own art so that what it
// aims at has its real size. The display is letterboxed: every tap is converted to pixels.
constexpr Vec2 kLetterboxed{1000, 700};

struct Player : Flow {
    explicit Player(std::vector<std::string> humans = {})
        : Flow(std::move(humans), 1, false, kLetterboxed, /*art=*/true) {}
    // Runs frames until the screen is `screen`; how many it took, or -1.
    int until(const char* screen, int most) {
        for (int n = 0; n <= most; ++n) {
            if (game->screen() == screen) return n;
            frames(1);
        }
        return -1;
    }
};

TEST(BuiltInPlayer, PressesPlayOnTheMainMenuAndPickOnThePicker) {
    Player p;
    p.game->setAutoplay(true);
    ASSERT_GE(p.until("wcpick", 3), 0) << "Play acts on its release, a frame after the press";
    const std::string centred = centredNation(*p.game);
    EXPECT_GE(p.until("wcmain", 15), 0) << "the pick button acts on its press, after a rest";
    EXPECT_EQ(p.g().playerlist, std::vector<std::string>{centred});
}

TEST(BuiltInPlayer, WaitsWhenSwitchedOffOrOnAScreenItDoesNotKnow) {
    Player p;
    p.frames(30);
    EXPECT_EQ(p.game->screen(), "wcmainmenu");
    EXPECT_FALSE(p.game->input().anyTouchDown());

    p.game->addScreen({"elsewhere", {1920, 1080}, {}});
    p.game->gotoScreen("elsewhere");
    p.frames(1);
    p.game->setAutoplay(true);
    for (int i = 0; i < 30; ++i) {
        p.frames(1);
        EXPECT_FALSE(p.game->input().anyTouchDown());
    }
}

// A quick tap anywhere moves the cup on; the first spot tried is where the zoom hint's dismiss
// button stands, and a spot under the quit button or its mirrored forfeit is passed over.
TEST(BuiltInPlayer, TapsTheTournamentOnQuicklyKeepingOffQuitAndForfeit) {
    enum class Quit { WhereItStands, OverTheFirstSpot, MirroredOverTheFirstSpot };
    for (Quit where :
         {Quit::WhereItStands, Quit::OverTheFirstSpot, Quit::MirroredOverTheFirstSpot}) {
        SCOPED_TRACE(static_cast<int>(where));
        Player p({"Belgium"});
        p.enter();
        p.game->setAutoplay(true);
        const Vec2 s = p.game->screenSize();
        const Vec2 first{0.8 * s.x, 0.8 * s.y}, second{0.5 * s.x, 0.5 * s.y};
        QuitObj* quit = p.game->find<QuitObj>();
        ASSERT_NE(quit, nullptr);
        if (where == Quit::OverTheFirstSpot) {
            quit->x = first.x;
            quit->y = first.y;
        } else if (where == Quit::MirroredOverTheFirstSpot) {
            quit->x = s.x - first.x;
            quit->y = first.y;
        }
        p.frames(1);
        ASSERT_TRUE(p.game->input().touch(0).down);
        const Vec2 tapped = where == Quit::WhereItStands ? first : second;
        EXPECT_NEAR(p.game->touchPos(0).x, tapped.x, 1);
        EXPECT_NEAR(p.game->touchPos(0).y, tapped.y, 1);
        EXPECT_EQ(quit->canrestart, 0) << "the press landed on the quit button";
        EXPECT_GE(p.until("wmplayground", 3), 0) << "the tap handed the fixture to the pitch";
    }
}

// On the pitch the player drags the right paddle: it keeps its finger off the quit offer, acts
// on where it saw the ball three frames ago, and lets go when the match is left. The paddle and
// the ball are held where the test puts them, and the left paddle is a second human who does
// nothing, so only the player moves. The display is wide enough for the 1920 layout, at a scale.
TEST(BuiltInPlayer, DragsTheRightPaddleTowardsTheBall) {
    MatchGame m({.display = {1440, 900}, .multiplayer = 1});
    m.game().setAutoplay(true);
    Vec2 ballAt{600, 400};
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            m.you().place(m.game(), {1500, 540});
            m.you().setVelocity(m.game(), {});
            m.ball()->place(m.game(), ballAt);
            m.ball()->setVelocity(m.game(), {});
            m.frames(1);
        }
    };
    // The quit offer lies where the guard's finger would first land, until it fades.
    Yesobj* offer = m.game().find<Yesobj>();
    ASSERT_NE(offer, nullptr);
    const Vec2 size = m.size();
    offer->x = 0.8 * size.x + 50;
    offer->y = size.y / 2 + (ballAt.y - size.y / 2) / 2;
    frames(5);
    EXPECT_FALSE(m.game().input().touch(0).down);
    for (int i = 0; i < 100 && m.game().find<Yesobj>(); ++i)
        frames(1);
    frames(2);
    ASSERT_TRUE(m.game().input().touch(0).down);
    EXPECT_GT(m.game().touchPos(0).x, 1536);

    ballAt = {1200, 300};
    frames(4);
    ASSERT_TRUE(m.game().input().touch(0).down);
    Vec2 f = m.game().touchPos(0);
    EXPECT_GT(f.x, 960);
    EXPECT_NEAR(f.y, 300, 1);

    ballAt = {1300, 800};
    frames(4);
    f = m.game().touchPos(0);
    EXPECT_NEAR(f.y, 800, 1);
    EXPECT_LT(f.x, 1500);

    m.game().addScreen({"elsewhere", {1920, 1080}, {}});
    m.game().gotoScreen("elsewhere");
    m.frames(2);
    EXPECT_FALSE(m.game().input().touch(0).down);
}

}  // namespace
}  // namespace aircup
