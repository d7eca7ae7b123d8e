#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/store.hpp"
#include "proof/kill_harness.hpp"

namespace aircup::proof {
namespace {

// Under the sanitizers the game starts several times slower; fewer kills still show a fault.
#ifdef AIRCUP_SLOW_BUILD
constexpr int kKills = 100;
#else
constexpr int kKills = 1000;
#endif
constexpr int kSaves = 400;  // far more than a kill a few milliseconds in can reach

// The game goes to the tournament screen by itself and saves the snapshot every other frame
// from then on, on the tournament screen and on the pitch.
std::string savingScript() {
    std::string script = "until wcmain 5000\n";
    for (int i = 0; i < kSaves; ++i)
        script += "key s\nframes 1\n";
    return script;
}

// 1 when "savegame" is a whole snapshot, -1 when it is not.
long wholeSnapshot(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const auto record = nlohmann::json::parse(std::istreambuf_iterator<char>(in), {}, nullptr,
                                              /*allow_exceptions=*/false);
    const bool whole = record.is_object() && record.value("format", "") == "aircup savegame" &&
                       record.contains("entities") && record.contains("globals");
    return whole ? 1 : -1;
}

// Every run starts a cup, so the count of cups started goes up by one at most per run, and the
// settings file that holds it is always whole.
long cupsStarted(const std::filesystem::path& file) {
    Store store(file);
    store.open();
    const double n = store.read("statistic", "tournamentssplayed", -1);
    store.close();
    return static_cast<long>(n);
}

TEST(CrashSafeSaveTest, SigkillDuringSnapshotSavesLeavesOldOrNewSavegame) {
    const int lanes = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 1, 8);
    std::vector<std::unique_ptr<ScratchDir>> dirs;
    std::vector<KillReport> reports(lanes);
    std::vector<long> cupsBefore(lanes), cupsAfter(lanes);
    std::vector<std::thread> threads;
    for (int lane = 0; lane < lanes; ++lane) {
        // On tmpfs a save's temporary file lives some microseconds, and kills would hardly ever
        // land inside a write; on a disk its fsync takes as long as it does for a player.
        dirs.push_back(std::make_unique<ScratchDir>(/*onDisk=*/true));
        const std::filesystem::path dir = dirs.back()->path();
        { std::ofstream(dir / "save.script") << savingScript(); }
        threads.emplace_back([&, lane, dir] {
            // A first whole run leaves a snapshot for every kill to keep or replace.
            auto command = [dir](int kill) {
                return std::vector<std::string>{AIRCUP_GAME_BINARY,
                                                "--headless",
                                                "--autoplay",
                                                "--display",
                                                "640x360",
                                                "--seed",
                                                std::to_string(kill + 1),
                                                "--data-dir",
                                                (dir / "data").string(),
                                                "--script",
                                                (dir / "save.script").string()};
            };
            if (runTogether({command(-1)}) != std::vector<int>{0}) return;
            cupsBefore[lane] = cupsStarted(dir / "data" / "gameinfo.ini");
            KillPlan plan;
            plan.command = command;
            plan.file = dir / "data" / "savegame";
            plan.kills = kKills / lanes + (lane < kKills % lanes ? 1 : 0);
            plan.announces = false;
            plan.seed = static_cast<std::uint64_t>(lane) + 1;
            reports[lane] = killRepeatedly(plan, wholeSnapshot);
            cupsAfter[lane] = cupsStarted(dir / "data" / "gameinfo.ini");
        });
    }
    for (std::thread& t : threads)
        t.join();

    KillReport total;
    for (int lane = 0; lane < lanes; ++lane) {
        const KillReport& r = reports[lane];
        EXPECT_EQ(r.firstFault, "") << "lane " << lane;
        EXPECT_GE(cupsBefore[lane], 1) << "lane " << lane << ": the first run saved nothing";
        EXPECT_GE(cupsAfter[lane], cupsBefore[lane]) << "lane " << lane;
        EXPECT_LE(cupsAfter[lane], cupsBefore[lane] + r.kills) << "lane " << lane;
        total.kills += r.kills;
        total.keptOld += r.keptOld;
        total.keptNew += r.keptNew;
        total.leftTemp += r.leftTemp;
    }
    EXPECT_EQ(total.kills, kKills);
    EXPECT_GT(total.leftTemp, 0);
    EXPECT_GT(total.keptNew, 0);
    std::cout << total.kills << " kills of the game in " << lanes << " lanes: " << total.keptNew
              << " kept a new savegame, " << total.keptOld << " the old one, " << total.leftTemp
              << " landed inside a write\n";
}

}  // namespace
}  // namespace aircup::proof
