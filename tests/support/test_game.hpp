#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game.hpp"

namespace aircup::testing {

// A temporary folder that removes itself.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// Remembers every sound asked for, in order, and plays none.
class RecordingAudio final : public Audio {
  public:
    void play(std::string_view sound) override { played.emplace_back(sound); }
    bool playing(std::string_view) const override { return false; }
    std::vector<std::string> played;
};

// What a test game is made of. Every part has a default, so a test names only what it needs.
struct TestGameOptions {
    Vec2 display{1920, 1080};
    std::uint64_t seed = 1;
    bool art = false;                       // the game's own images, fonts and sounds
    bool wholeGame = false;                 // the game's screens and state (setupGame), not started
    Renderer* renderer = nullptr;           // none: logic only
    const FrameClock* clock = nullptr;      // none: exactly 20 ms a frame
    Audio* audio = nullptr;                 // none: the sounds are recorded in `audio`
    const AssetRegistry* assets = nullptr;  // a registry of the caller's instead of `assets`
    bool inMemory = false;  // a store without a file and no data folder: nothing waits on a disk
    bool developerKeys = true;
};

// The game's own art, made once for the whole test program: for a renderer that draws it for
// real (a platform is made with the registry it draws from) and a game that shares it.
const AssetRegistry& gameArt();

// A game for tests, benchmarks and fuzz targets, with its store and data folder in a temporary
// folder of its own (which stays empty when the game is in memory).
struct TestGame {
    explicit TestGame(const TestGameOptions& options = {});
    TempDir dir;
    FixedClock clock;
    AssetRegistry assets;
    RecordingAudio audio;
    std::unique_ptr<Store> store;
    std::unique_ptr<Game> game;

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            game->frame();
    }
};

}  // namespace aircup::testing
