#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game.hpp"
#include "match/ball.hpp"
#include "match/paddle.hpp"
#include "shell/globals.hpp"
#include "support/test_game.hpp"
#include "tournament/planner.hpp"

namespace aircup::testing {

// A frame clock the test can slow down.
class SettableClock final : public FrameClock {
  public:
    std::int64_t lastFrameMicros() const override { return micros; }
    std::int64_t micros = 20000;
};

// Notes every sound played; `busy` names a sound that counts as still playing.
class MatchAudio final : public Audio {
  public:
    void play(std::string_view sound) override { played.emplace_back(sound); }
    bool playing(std::string_view sound) const override { return sound == busy; }
    int count(std::string_view sound) const {
        int n = 0;
        for (const std::string& s : played)
            n += s == sound;
        return n;
    }
    std::vector<std::string> played;
    std::string busy;
};

struct MatchOptions {
    Vec2 display{1920, 1080};
    double dif = 2.5;
    std::string enemy = "Germany";  // the left paddle's nation
    std::string player = "Brazil";
    double multiplayer = 0;
    double playsec = 300;  // long enough that full time never ends a test's match
    std::uint64_t seed = 1;
    Renderer* renderer = nullptr;
    bool developerKeys = true;
    bool pitchArt = false;  // the game's own pitch images, so the markings have their sizes
};

// A game on the pitch screen, entered from a new tournament of one human nation (the right
// paddle's), with the images the pitch measures (paddles, ball, quit controls) at their real
// sizes and no frame run on the pitch yet.
class MatchGame {
  public:
    explicit MatchGame(const MatchOptions& options = {});

    Game& game() { return *game_; }
    Globals& g() { return globals(*game_); }
    Planner& planner() { return *game_->find<Planner>(); }
    void frames(int n);

    Wmball* ball() { return game_->find<Wmball>(); }
    Wmyou& you() { return *game_->find<Wmyou>(); }
    Wmenemy& enemy() { return *game_->find<Wmenemy>(); }

    // Touches in pitch units; they take effect in the next frame.
    void down(int point, Vec2 at);
    void move(int point, Vec2 at);
    void up(int point);
    Vec2 size() const { return game_->screenSize("wmplayground"); }
    SettableClock& clock() { return clock_; }
    MatchAudio& audio() { return audio_; }
    const TempDir& dir() const { return t_.dir; }

  private:
    SettableClock clock_;
    MatchAudio audio_;
    AssetRegistry assets_;
    TestGame t_;
    std::unique_ptr<Game>& game_;
};

// The paddle image names the tests use for a nation.
std::string testPaddleImage(const std::string& nation, bool small);

}  // namespace aircup::testing
