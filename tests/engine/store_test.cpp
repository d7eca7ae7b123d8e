#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <vector>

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

// Files the fuzzer (fuzz/store.cpp) taught us: odd lines that SimpleIni would file under names a
// save writes back as something else. Saving must neither change a value the game reads nor grow
// the file from one save to the next.
TEST(StoreTest, SavesOfAMalformedFileKeepItsValuesAndItsSize) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"a key starting with a byte-order mark and a bracket, saved first",
         "\n\xEF\xBB\xBF[WC]x=1\ndif=4\n[WC]\nmute=1\n"},
        {"the same key inside a section",
         "[statistic]\ngameswon=2\n\xEF\xBB\xEF\xBB\xBF\xBF[x]=1\ntournamentswon=1\n"},
        {"a section line without its bracket", "[WC]\nmute=1\n[statistic\ngameswon=5\ndif=4\n"},
        {"one after a byte-order mark, and a NUL",
         std::string("\xEF\xBB\xBF[WC\0\xEF\xBB\xBF[WC]\ndif=3\n[x", 22) + "\nmute=1\n"},
    };
    const std::pair<const char*, const char*> keys[] = {{"WC", "dif"},
                                                        {"WC", "mute"},
                                                        {"WC", "x"},
                                                        {"statistic", "gameswon"},
                                                        {"statistic", "tournamentswon"}};
    for (const Case& c : cases) {
        TempDir dir;
        const auto file = dir / "gameinfo.ini";
        std::ofstream(file, std::ios::binary) << c.text;
        Store store(file);
        std::vector<double> before;
        store.open();
        for (const auto& [section, key] : keys)
            before.push_back(store.read(section, key, -1));
        store.close();
        std::vector<std::uintmax_t> sizes;
        for (int save = 0; save < 3; ++save) {
            store.open();
            store.write("tutorial", "gotm", save);
            store.close();
            sizes.push_back(std::filesystem::file_size(file));
        }
        store.open();
        for (std::size_t i = 0; i < std::size(keys); ++i)
            EXPECT_EQ(store.read(keys[i].first, keys[i].second, -1), before[i])
                << c.what << ": " << keys[i].first << "/" << keys[i].second;
        store.close();
        EXPECT_EQ(sizes[1], sizes[0]) << c.what;
        EXPECT_EQ(sizes[2], sizes[0]) << c.what;
    }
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
