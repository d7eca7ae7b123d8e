#pragma once

#include <filesystem>
#include <memory>
#include <string>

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

// A game with a fixed clock, a store in a temporary folder, no renderer and no sound.
struct TestGame {
    explicit TestGame(aircup::Vec2 display = {1920, 1080}, std::uint64_t seed = 1);
    TempDir dir;
    FixedClock clock;
    AssetRegistry assets;
    std::unique_ptr<Store> store;
    std::unique_ptr<Game> game;

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            game->frame();
    }
};

}  // namespace aircup::testing
