#include "support/test_game.hpp"

#include <random>

namespace aircup::testing {

TempDir::TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("aircup-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TestGame::TestGame(Vec2 display, std::uint64_t seed)
    : store(std::make_unique<Store>(dir / "gameinfo.ini")) {
    Services s;
    s.clock = &clock;
    s.store = store.get();
    s.assets = &assets;
    s.audio = &audio;
    s.display = display;
    s.seed = seed;
    s.dataDir = dir.path().string();
    game = std::make_unique<Game>(s);
}

}  // namespace aircup::testing
