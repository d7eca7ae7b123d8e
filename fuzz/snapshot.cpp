// The developer snapshot as the game meets it: any bytes at all in "savegame", loaded into a
// running game. Loading must never crash; it is either refused with a reason and the game left
// exactly as it was, or it loads a game that plays on and whose own snapshot loads again.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "check.hpp"
#include "engine/game.hpp"
#include "json_mutator.hpp"
#include "shell/globals.hpp"
#include "support/null_renderer.hpp"
#include "support/test_game.hpp"

namespace {

// One started game per fuzzing process, without art (the loader needs none), on a scratch data
// folder that the exit handler removes. Its frames are drawn, into nothing: what a loaded game
// draws is sized by what it loaded.
struct World {
    World() : t({.wholeGame = true, .renderer = &renderer}) {
        aircup::Game& game = *t.game;
        game.start();
        // The snapshot serves the tournament screen and the pitch: start on a cup of one player.
        aircup::globals(game).playerlist = {"Belgium"};
        game.gotoScreen("wcmain");
        game.frame();
        game.frame();
        start = game.snapshot();
    }

    aircup::testing::NullRenderer renderer;
    aircup::testing::TestGame t;
    nlohmann::json start;  // every input is loaded into this same game
};

World& world() {
    // Never freed: the game's entities outlive any order of static destruction.
    static World* w = [] {
        auto* made = new World;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(world().t.dir.path(), ignored);
        });
        return made;
    }();
    return *w;
}

}  // namespace

// Savegames are JSON: most mutations change its values, not its bytes.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned seed) {
    return aircup::fuzz::mutateJson(data, size, maxSize, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& w = world();
    aircup::Game& game = *w.t.game;
    std::string why;
    if (!game.restore(w.start, &why)) std::fprintf(stderr, "%s\n", why.c_str());
    CHECK(why.empty());
    const nlohmann::json before = game.snapshot();

    // Read as the game reads the file.
    const nlohmann::json record = nlohmann::json::parse(data, data + size, nullptr, false);
    if (record.is_discarded()) return 0;

    why.clear();
    if (!game.restore(record, &why)) {
        CHECK(!why.empty());
        CHECK(game.snapshot() == before);
        return 0;
    }
    // What loaded plays on, and can be dumped and saved again; and what it saves loads again,
    // so the loading checks refuse nothing a game that plays can make.
    game.frame();
    game.frame();
    (void)game.dump();
    const nlohmann::json again = game.snapshot();
    CHECK(game.checkSnapshot(again, &why));
    if (!game.restore(again, &why)) std::fprintf(stderr, "%s\n", why.c_str());
    CHECK(why.empty());
    return 0;
}
