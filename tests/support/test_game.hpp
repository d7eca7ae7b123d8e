#pragma once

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

// A game with a fixed clock, a store in a temporary folder, no renderer and recorded sound.
struct TestGame {
    explicit TestGame(aircup::Vec2 display = {1920, 1080}, std::uint64_t seed = 1);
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
