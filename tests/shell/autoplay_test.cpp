#include <gtest/gtest.h>

#include <functional>

#include "engine/game.hpp"
#include "shell/autoplay.hpp"
#include "shell/globals.hpp"

namespace aircup {
namespace {

struct Touches {
    int presses = 0, releases = 0;
    std::uint64_t pressFrame = 0, releaseFrame = 0;
    Vec2 releasedAt;
};

// Stands in for an entity the player looks for: a rectangle that counts the touches on it.
class Fake : public Entity {
  public:
    Fake(std::string type, Rect box, Touches* touches = nullptr, bool everywhere = false)
        : Entity(std::move(type)), box_(box), touches_(touches), everywhere_(everywhere) {}
    Rect bbox(const Game&) const override { return box_; }
    bool hitTest(const Game&, Vec2 p) const override { return everywhere_ || box_.contains(p); }
    void pressed(Game& g, int) override {
        if (!touches_) return;
        ++touches_->presses;
        touches_->pressFrame = g.frameCount();
    }
    void released(Game& g, int p) override {
        if (!touches_) return;
        ++touches_->releases;
        touches_->releaseFrame = g.frameCount();
        touches_->releasedAt = g.touchPos(p);
    }
    void moveTo(double nx, double ny) {
        const double dx = nx - x, dy = ny - y;
        x = nx;
        y = ny;
        box_ = {box_.left + dx, box_.top + dy, box_.right + dx, box_.bottom + dy};
    }

  private:
    Rect box_;
    Touches* touches_;
    bool everywhere_;
};

// The quit offer of a match: gone after its first timer runs out.
class Offer : public Fake {
  public:
    Offer(Rect box, int frames) : Fake("yesobj", box) { timers[0] = frames; }
    void timer(Game& g, int) override { g.remove(*this); }
};

Rect around(double x, double y, double half) {
    return {x - half, y - half, x + half, y + half};
}

struct AutoplayTest : ::testing::Test {
    FixedClock clock;
    Store store{""};
    AssetRegistry assets;
    std::unique_ptr<Game> game;

    // One screen of the given name filled by `fill`, and an empty one to leave to.
    void start(const std::string& screen, std::function<void(Game&)> fill) {
        Services s;
        s.clock = &clock;
        s.store = &store;
        s.assets = &assets;
        s.display = {1000, 700};  // letterboxed: the taps must be converted to display pixels
        game = std::make_unique<Game>(s);
        game->addScreen({screen, {1920, 1080}, std::move(fill)});
        game->addScreen({"elsewhere", {1920, 1080}, {}});
        game->setFirstScreen(screen);
        // The player reads the pitch's borders from the game's globals.
        game->setStateFactory([] { return std::make_unique<Globals>(); });
        game->setAutopilot(makeAutopilot());
        game->setAutoplay(true);
        game->start();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            game->frame();
    }
};

TEST_F(AutoplayTest, PressesPlayOnTheMainMenuAndPickOnThePicker) {
    for (const char* screen : {"wcmainmenu", "wcpick"}) {
        Touches t;
        const char* button = std::string(screen) == "wcmainmenu" ? "playbutton" : "pickbutton";
        start(screen, [&](Game& g) {
            g.spawn<Fake>(0, 0, button, Rect{1500, 900, 1700, 1000}, &t);
        });
        frames(3);
        EXPECT_EQ(t.presses, 1) << screen;
        EXPECT_EQ(t.releases, 1) << screen;
    }
}

TEST_F(AutoplayTest, WaitsWhenSwitchedOffOrOnAScreenItDoesNotKnow) {
    Touches t;
    start("wcmainmenu",
          [&](Game& g) { g.spawn<Fake>(0, 0, "playbutton", around(960, 600, 50), &t); });
    game->setAutoplay(false);
    frames(30);
    EXPECT_EQ(t.presses, 0);

    start("looseroom", {});
    for (int i = 0; i < 30; ++i) {
        game->frame();
        EXPECT_FALSE(game->input().anyTouchDown());
    }
}

TEST_F(AutoplayTest, TapsTheTournamentOnQuicklyKeepingOffQuitAndForfeit) {
    // The quit button covers the first spot tried; its mirrored forfeit covers the second.
    Touches screen, quit;
    start("wcmain", [&](Game& g) {
        g.spawn<Fake>(0, 0, "planner", Rect{}, &screen, /*everywhere=*/true);
        g.spawn<Fake>(1000, 540, "quit_obj", Rect{1300, 700, 1700, 1000}, &quit);
    });
    frames(2);
    EXPECT_EQ(quit.presses, 0);
    ASSERT_EQ(screen.releases, 1);
    EXPECT_LT(screen.releaseFrame - screen.pressFrame, 15u);
    EXPECT_NEAR(screen.releasedAt.x, 960, 1);
    EXPECT_NEAR(screen.releasedAt.y, 324, 1);
    frames(30);
    EXPECT_GE(screen.releases, 2);  // and it keeps tapping
}

TEST_F(AutoplayTest, DragsTheRightPaddleTowardsTheBall) {
    Fake* ball = nullptr;
    start("wmplayground", [&](Game& g) {
        g.spawn<Fake>(1500, 540, "wmyou", around(1500, 540, 60));
        ball = &g.spawn<Fake>(1200, 300, "wmball", around(1200, 300, 20));
        // The quit offer lies where the guard's finger would first land.
        g.spawn<Offer>(1586, 450, around(1586, 450, 150), 20);
    });
    // While the ball is on the other half the finger would land on the offer: it waits.
    ball->moveTo(600, 400);
    frames(5);
    EXPECT_FALSE(game->input().touch(0).down);
    frames(20);
    EXPECT_TRUE(game->input().touch(0).down);
    EXPECT_GT(game->touchPos(0).x, 1536);

    // The player reacts to where it saw the ball three frames ago.
    ball->moveTo(1200, 300);
    frames(4);
    ASSERT_TRUE(game->input().touch(0).down);
    Vec2 f = game->touchPos(0);
    EXPECT_GT(f.x, 960);
    EXPECT_NEAR(f.y, 300, 1);

    ball->moveTo(1300, 800);
    frames(4);
    f = game->touchPos(0);
    EXPECT_NEAR(f.y, 800, 1);
    EXPECT_LT(f.x, 1500);

    game->gotoScreen("elsewhere");
    frames(2);
    EXPECT_FALSE(game->input().touch(0).down);
}

}  // namespace
}  // namespace aircup
