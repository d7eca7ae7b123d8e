/*
 * Builds the surroundings a Game needs in a test: a folder, a store, assets and the services that
 * tie them together. The options decide which parts come from the caller and which from the
 * TestGame itself.
 */
#include "support/test_game.hpp"

#include <random>

#include "game/setup.hpp"

namespace aircup::testing {

TempDir::TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("aircup-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

const AssetRegistry& gameArt() {
    static const AssetRegistry registry = [] {
        AssetRegistry a;
        buildGameAssets(a);
        return a;
    }();
    return registry;
}

// dir is declared before store and game, so it exists when the store's path is formed and is
// removed after both are gone.
TestGame::TestGame(const TestGameOptions& o)
    : store(std::make_unique<Store>(o.inMemory ? std::filesystem::path() : dir / "gameinfo.ini")) {
    if (o.art && !o.assets) buildGameAssets(assets);
    Services s;
    s.renderer = o.renderer;
    s.audio = o.audio ? o.audio : &audio;
    s.clock = o.clock ? o.clock : &clock;
    s.store = store.get();
    s.assets = o.assets ? o.assets : &assets;
    s.display = o.display;
    s.seed = o.seed;
    if (!o.inMemory) s.dataDir = dir.path().string();
    s.developerKeys = o.developerKeys;
    game = std::make_unique<Game>(s);
    if (o.wholeGame) setupGame(*game);
}

}  // namespace aircup::testing
