#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "engine/store.hpp"
#include "support/test_game.hpp"

namespace aircup {
namespace {

using testing::TempDir;

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(StoreTest, MissingFileReadsDefaultsAndWritesReadBack) {
    TempDir dir;
    Store store(dir / "gameinfo.ini");
    {
        StoreAccess s(store);
        EXPECT_EQ(s->read("WC", "playsec", 25), 25);
        s->write("WC", "playsec", 0);
        s->write("statistic", "tournamentssplayed", 3);
    }
    StoreAccess s(store);
    EXPECT_EQ(s->read("WC", "playsec", 25), 0);  // a stored 0 is a value; the reader decides
    EXPECT_EQ(s->read("statistic", "tournamentssplayed", 0), 3);
    EXPECT_EQ(s->read("statistic", "tournamentsplayed", 0), 0);
}

TEST(StoreTest, NumbersRoundTripExactly) {
    TempDir dir;
    Store store(dir / "gameinfo.ini");
    const double values[] = {0.1 + 0.2,
                             1e300,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min(),
                             -2.5,
                             360000};
    {
        StoreAccess s(store);
        for (std::size_t i = 0; i < std::size(values); ++i)
            s->write("n", "v" + std::to_string(i), values[i]);
    }
    StoreAccess s(store);
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(s->read("n", "v" + std::to_string(i), -1), values[i]) << i;
}

TEST(StoreTest, KeysWithBlanksSurviveAndATrailingBlankComesBackWithoutIt) {
    TempDir dir;
    Store store(dir / "gameinfo.ini");
    {
        StoreAccess s(store);
        s->write("achievements", "Won a medal", 1);
        s->write("achievements", "100 matches ", 1);
    }
    StoreAccess s(store);
    EXPECT_EQ(s->read("achievements", "Won a medal", 0), 1);
    EXPECT_EQ(s->read("achievements", "100 matches", 0), 1);
}

TEST(StoreTest, GarbageKeepsEveryReadableKey) {
    TempDir dir;
    {
        std::ofstream out(dir / "gameinfo.ini", std::ios::binary);
        out << "\x01\x02garbage\xff\n[WC]\ndif=4\nplaysec=abc\n";
        out.write("\0\0\0", 3);
        out << "\nmute=1\n[statistic\n=5\ngameswon=12x\n";
    }
    Store store(dir / "gameinfo.ini");
    StoreAccess s(store);
    EXPECT_EQ(s->read("WC", "dif", 2.5), 4);
    EXPECT_EQ(s->read("WC", "playsec", 25), 25);
    EXPECT_EQ(s->read("WC", "mute", 0), 1);
    EXPECT_EQ(s->read("statistic", "gameswon", 0), 0);
}

TEST(StoreTest, FailedWriteLeavesTheOldFileIntact) {
    TempDir dir;
    const auto file = dir / "gameinfo.ini";
    Store store(file);
    {
        StoreAccess s(store);
        s->write("WC", "dif", 3);
    }
    const std::string before = slurp(file);
    // A folder where the temporary file should go makes the write fail.
    std::filesystem::create_directory(file.string() + ".tmp");
    store.open();
    store.write("WC", "dif", 5);
    EXPECT_FALSE(store.close());
    EXPECT_EQ(slurp(file), before);
    StoreAccess s(store);
    EXPECT_EQ(s->read("WC", "dif", 0), 3);
}

TEST(StoreTest, ACloseWithoutWritesLeavesTheFileUntouched) {
    TempDir dir;
    Store store(dir / "gameinfo.ini");
    {
        StoreAccess s(store);
        s->read("WC", "dif", 2.5);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "gameinfo.ini"));
}

}  // namespace
}  // namespace aircup
