#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/store.hpp"
#include "proof/kill_harness.hpp"

namespace aircup::proof {
namespace {

constexpr int kMatchesEach = 300;
constexpr int kGames = 4;

// Four games started on one data folder, each playing its matches through to their results
// with short matches, count every one of them: each match's read-raise-write of the totals
// holds the folder's lock.
TEST(SharedFolderTest, FourGamesOnOneFolderCountEveryMatch) {
    ScratchDir dir;
    const std::filesystem::path data = dir.path() / "data";
    std::filesystem::create_directories(data);
    std::ofstream(data / "gameinfo.ini") << "[WC]\nplaysec = 5\n";
    std::string script;
    for (int i = 0; i < kMatchesEach; ++i)
        script += "until wmplayground 20000\nuntil wcmain 100000\n";
    std::ofstream(dir.path() / "matches.script") << script;
    std::vector<std::vector<std::string>> games;
    for (int game = 0; game < kGames; ++game)
        games.push_back({AIRCUP_GAME_BINARY, "--headless", "--autoplay", "--display", "640x360",
                         "--seed", std::to_string(game + 1), "--data-dir", data.string(),
                         "--script", (dir.path() / "matches.script").string()});
    EXPECT_EQ(runTogether(games), std::vector<int>(kGames, 0));
    Store store(data / "gameinfo.ini");
    StoreAccess s(store);
    EXPECT_EQ(s->read("statistic", "gamesplayed", 0), kGames * kMatchesEach);
}

}  // namespace
}  // namespace aircup::proof
