#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/store.hpp"
#include "proof/kill_harness.hpp"
#include "proof/store_generation.hpp"

namespace aircup::proof {
namespace {

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The exact text a store writes for one generation, from a store of its own.
std::string wholeText(const std::filesystem::path& dir, long generation) {
    Store reference(dir / "reference.ini");
    reference.open();
    writeGeneration(reference, generation);
    reference.close();
    return slurp(dir / "reference.ini");
}

// The generation "gameinfo.ini" holds when the game would read it, or -1 unless the file is
// byte for byte what a store writes for that generation.
long generationOnDisk(const std::filesystem::path& file, const std::filesystem::path& refDir) {
    const std::string text = slurp(file);
    if (text.empty()) return -1;
    Store store(file);
    store.open();
    const long generation = storedGeneration(store);
    store.close();
    if (generation < 1) return -1;
    return text == wholeText(refDir, generation) ? generation : -1;
}

TEST(CrashSafeSaveTest, SigkillDuringStoreWritesLeavesOldOrNewGameinfo) {
    ScratchDir data;
    ScratchDir refs;
    const std::filesystem::path file = data.path() / "gameinfo.ini";

    // The first generation is written whole, so every kill has an old file to keep.
    const std::string first =
        std::string(AIRCUP_STORE_WRITER) + " " + file.string() + " 1 >/dev/null";
    ASSERT_EQ(std::system(first.c_str()), 0);
    ASSERT_EQ(generationOnDisk(file, refs.path()), 1);

    KillPlan plan;
    plan.command = [&](int) {
        return std::vector<std::string>{AIRCUP_STORE_WRITER, file.string()};
    };
    plan.file = file;
    const KillReport report = killRepeatedly(
        plan, [&](const std::filesystem::path& f) { return generationOnDisk(f, refs.path()); });

    EXPECT_EQ(report.firstFault, "");
    EXPECT_EQ(report.kills, plan.kills);
    // Kills that left the temporary file behind landed inside a write: without them the test
    // would prove nothing.
    EXPECT_GT(report.leftTemp, 0);
    EXPECT_GT(report.keptOld, 0);
    EXPECT_GT(report.keptNew, 0);
    std::cout << report.kills << " kills on " << (data.onTmpfs() ? "tmpfs" : "a temporary folder")
              << ": " << report.keptNew << " kept the new generation, " << report.keptOld
              << " the old one, " << report.leftTemp << " landed inside a write\n";
}

// Games on one data folder (started twice by a player) replace the same file; none may ever
// read a file that mixes their texts, and no generation any of them made is lost.
TEST(CrashSafeSaveTest, TwoWritersAtOnceNeverMixTheirTexts) {
    ScratchDir data;
    ScratchDir refs;
    const std::string file = (data.path() / "gameinfo.ini").string();
    ASSERT_EQ(runTogether({{AIRCUP_STORE_WRITER, file, "1"}}), std::vector<int>{0});
    constexpr int kGenerations = 1500;
    const std::vector<std::string> writer = {AIRCUP_STORE_WRITER, file,
                                             std::to_string(kGenerations)};
    EXPECT_EQ(runTogether({writer, writer, writer}), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(generationOnDisk(file, refs.path()), 1 + 3 * kGenerations);
}

}  // namespace
}  // namespace aircup::proof
