#pragma once

#include <memory>
#include <string>

#include "engine/game.hpp"
#include "match/ball.hpp"
#include "match/paddle.hpp"
#include "match/score.hpp"
#include "shell/globals.hpp"
#include "support/test_game.hpp"

namespace aircup::testing {

// Stands in for the tournament controller: keeps the score and counts the "First goal" offers.
class StandInPlanner final : public Entity, public MatchHost {
  public:
    StandInPlanner() : Entity("planner") { persistent = true; }
    void addGoal(Game&, Scorer s) override { ++(s == Scorer::Player ? playerscore : enemyscore); }
    void unlockFirstGoal(Game&) override { ++firstGoalOffers; }
    int playerscore = 0, enemyscore = 0, firstGoalOffers = 0;
};

// A frame clock the test can slow down.
class SettableClock final : public FrameClock {
  public:
    std::int64_t lastFrameMicros() const override { return micros; }
    std::int64_t micros = 20000;
};

struct MatchOptions {
    Vec2 display{1920, 1080};
    double dif = 2.5;
    std::string enemy = "Germany";  // the left paddle's nation
    std::string player = "Brazil";
    double multiplayer = 0;
    std::uint64_t seed = 1;
    Renderer* renderer = nullptr;
};

// A game on the pitch screen, entered as the tournament enters it, with the images the pitch
// measures (paddles, ball, quit controls) at their real sizes and no frame run yet.
class MatchGame {
  public:
    explicit MatchGame(const MatchOptions& options = {});

    Game& game() { return *game_; }
    Globals& g() { return globals(*game_); }
    StandInPlanner& planner() { return *planner_; }
    void frames(int n);

    Wmball* ball() { return game_->find<Wmball>(); }
    Wmyou& you() { return *game_->find<Wmyou>(); }
    Wmenemy& enemy() { return *game_->find<Wmenemy>(); }

    // Touches in pitch units; they take effect in the next frame.
    void down(int point, Vec2 at);
    void move(int point, Vec2 at);
    void up(int point);
    Vec2 size() const { return game_->screenSize("wmplayground"); }

  private:
    Vec2 toDisplay(Vec2 unit) const;

    TempDir dir_;
    SettableClock clock_;
    AssetRegistry assets_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<Game> game_;
    StandInPlanner* planner_ = nullptr;

  public:
    SettableClock& clock() { return clock_; }
};

// The paddle image names the tests use for a nation.
std::string testPaddleImage(const std::string& nation, bool small);

}  // namespace aircup::testing
