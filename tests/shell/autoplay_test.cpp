#include <gtest/gtest.h>

#include "engine/game.hpp"
#include "shell/autoplay.hpp"

namespace aircup {
namespace {

// Stands in for the main menu's Play button: counts the touches released over it.
class FakePlay : public Entity {
  public:
    explicit FakePlay(int& releases) : Entity("playbutton"), releases_(releases) {}
    Rect bbox(const Game&) const override { return {1500, 900, 1700, 1000}; }
    void released(Game&, int) override { ++releases_; }

  private:
    int& releases_;
};

struct AutoplayTest : ::testing::Test {
    FixedClock clock;
    Store store{""};
    AssetRegistry assets;
    int releases = 0;
    std::unique_ptr<Game> game;

    void start(const std::string& first) {
        Services s;
        s.clock = &clock;
        s.store = &store;
        s.assets = &assets;
        s.display = {1000, 700};  // letterboxed: the taps must be converted to display pixels
        game = std::make_unique<Game>(s);
        game->addScreen(
            {"wcmainmenu", {1920, 1080}, [this](Game& g) { g.spawn<FakePlay>(0, 0, releases); }});
        game->addScreen({"elsewhere", {1920, 1080}, {}});
        game->setFirstScreen(first);
        game->setAutopilot(makeAutopilot());
        game->setAutoplay(true);
        game->start();
    }
};

TEST_F(AutoplayTest, PressesPlayOnTheMainMenu) {
    start("wcmainmenu");
    for (int i = 0; i < 3; ++i)
        game->frame();
    EXPECT_EQ(releases, 1);
}

TEST_F(AutoplayTest, WaitsWhenSwitchedOffOrOnAScreenItDoesNotKnow) {
    start("wcmainmenu");
    game->setAutoplay(false);
    for (int i = 0; i < 30; ++i)
        game->frame();
    EXPECT_EQ(releases, 0);

    start("elsewhere");
    for (int i = 0; i < 30; ++i) {
        game->frame();
        EXPECT_FALSE(game->input().anyTouchDown());
    }
}

}  // namespace
}  // namespace aircup
