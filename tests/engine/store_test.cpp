#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <limits>
#include <vector>

#include "engine/store.hpp"
#include "support/files.hpp"
#include "support/test_game.hpp"

namespace aircup {
namespace {

using testing::FileSizeLimit;
using testing::FileState;
using testing::lineCount;
using testing::slurp;
using testing::stateOf;
using testing::TempDir;
using testing::temporaries;

// What a game starting now would read from the file.
double onDisk(const std::filesystem::path& file, const char* section, const char* key) {
    Store fresh(file);
    StoreAccess s(fresh);
    return s->read(section, key, -1);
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

// A write that fails (here: the file size limit, as a full disk would) leaves the old file and
// no temporary file, says so once, and keeps the change for the next access.
TEST(StoreTest, FailedWriteLeavesTheOldFileAndTheChangeWaits) {
    TempDir dir;
    const auto file = dir / "gameinfo.ini";
    Store store(file);
    {
        StoreAccess s(store);
        s->write("WC", "dif", 3);
        // Larger than the limit below, which the message about it stays well within.
        for (int i = 0; i < 200; ++i)
            s->write("achievements", "unlocked " + std::to_string(i), 1);
    }
    const std::string before = slurp(file);
    ::testing::internal::CaptureStderr();
    {
        FileSizeLimit full(1024);
        for (int attempt = 0; attempt < 2; ++attempt) {
            store.open();
            store.write("WC", "dif", 5);
            store.add("statistic", "gamesplayed", 1);
            EXPECT_FALSE(store.close());
        }
    }
    EXPECT_EQ(lineCount(::testing::internal::GetCapturedStderr()), 1);
    EXPECT_EQ(slurp(file), before);
    EXPECT_EQ(temporaries(dir.path()), std::vector<std::string>{});
    EXPECT_TRUE(store.pending());
    {
        StoreAccess s(store);
        EXPECT_EQ(s->read("WC", "dif", 0), 5);
    }
    EXPECT_FALSE(store.pending());
    EXPECT_EQ(onDisk(file, "WC", "dif"), 5);
    EXPECT_EQ(onDisk(file, "statistic", "gamesplayed"), 2);
}

// Files a player or an attacker may leave where "gameinfo.ini" belongs. None is ever written
// over, nothing hangs or reads on without end, and the game says once that it will not save;
// in memory the settings still change as the player sets them.
TEST(StoreTest, AFileTheGameCannotReadWholeIsNeverWrittenOver) {
    const std::string played = "[statistic]\ngamesplayed = 41\n";
    for (const testing::FileObstacle& c : testing::fileObstacles()) {
        // Root reads it all the same (the tests of the whole game take that power away).
        if (c.bindsOnlyUser && ::geteuid() == 0) continue;
        TempDir dir;
        const auto file = dir / "gameinfo.ini";
        c.make(file, played);
        const double reads = c.readable ? 41 : 0;
        const FileState before = stateOf(file);
        ::testing::internal::CaptureStderr();
        {
            Store store(file);
            for (int access = 0; access < 3; ++access) {
                StoreAccess s(store);
                EXPECT_EQ(s->read("statistic", "gamesplayed", 0), reads + access) << c.what;
                s->add("statistic", "gamesplayed", 1);
                s->write("WC", "dif", 4);
                EXPECT_EQ(s->read("WC", "dif", 2.5), 4) << c.what;
            }
            EXPECT_NE(store.notSaving().find("gameinfo.ini"), std::string::npos) << c.what;
            EXPECT_FALSE(store.pending()) << c.what;
        }
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(lineCount(err), 1) << c.what << ": " << err;
        EXPECT_NE(err.find("gameinfo.ini"), std::string::npos) << c.what;
        EXPECT_EQ(stateOf(file), before) << c.what;
        EXPECT_EQ(temporaries(dir.path()), std::vector<std::string>{}) << c.what;
    }
}

// A link stays a link: the file it leads to is replaced, in its own folder, and nothing is
// ever written through a name someone planted for the game's temporary file.
TEST(StoreTest, ALinkStaysALinkAndAPlantedTemporaryNameIsNeverFollowed) {
    TempDir dir;
    std::filesystem::create_directories(dir / "data");
    std::filesystem::create_directories(dir / "kept");
    const auto file = dir / "data" / "gameinfo.ini";
    std::ofstream(dir / "kept" / "real.ini") << "[statistic]\ngamesplayed = 41\n";
    std::filesystem::create_symlink("../kept/real.ini", file);
    std::ofstream(dir / "victim") << "precious";
    for (const char* planted : {"gameinfo.ini.tmp", "real.ini.tmp"})
        std::filesystem::create_symlink("../victim", dir / "data" / planted);
    std::filesystem::create_symlink("../victim", dir / "kept" / "real.ini.tmp");
    {
        Store store(file);
        for (int access = 0; access < 2; ++access) {
            StoreAccess s(store);
            s->add("statistic", "gamesplayed", 1);
        }
    }
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(onDisk(dir / "kept" / "real.ini", "statistic", "gamesplayed"), 43);
    EXPECT_EQ(slurp(dir / "victim"), "precious");
    for (const char* folder : {"data", "kept"})
        for (const std::string& name : temporaries(dir / folder))
            EXPECT_TRUE(std::filesystem::is_symlink(dir / folder / name)) << name;
}

// While another game holds the data folder's lock, changes wait instead of being dropped, and
// a raise is added to whatever the file holds once the lock comes free.
TEST(StoreTest, ChangesMadeWhileTheFolderIsLockedWaitAndAddToTheOtherGamesOnes) {
    TempDir dir;
    const auto file = dir / "gameinfo.ini";
    ::testing::internal::CaptureStderr();
    Store mine(file);
    {
        FolderLock other(dir / "aircup.lock");
        ASSERT_TRUE(other.acquire(std::chrono::milliseconds(0)));
        for (int match = 0; match < 3; ++match) {
            StoreAccess s(mine);
            EXPECT_EQ(s->add("statistic", "gamesplayed", 1), match + 1);
            s->write("WC", "dif", 4);
        }
        EXPECT_TRUE(mine.pending());
        EXPECT_FALSE(std::filesystem::exists(file));
        other.release();
    }
    {
        Store theirs(file);
        StoreAccess s(theirs);
        s->add("statistic", "gamesplayed", 5);
        s->write("WC", "dif", 1);
    }
    {
        StoreAccess s(mine);
        EXPECT_EQ(s->read("statistic", "gamesplayed", 0), 8);
    }
    EXPECT_FALSE(mine.pending());
    EXPECT_EQ(onDisk(file, "statistic", "gamesplayed"), 8);
    EXPECT_EQ(onDisk(file, "WC", "dif"), 4);  // the later setting wins
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// Before any access could read the file the store holds only defaults and this game's changes.
// The first access that reads it lays the changes over it and tells the game, once, so that its
// copies catch up; a store that reads the file at its first access has nothing to catch up.
TEST(StoreTest, ChangesMadeBeforeTheFileWasEverReadLandOnItAndTheGameCatchesUpOnce) {
    TempDir dir;
    const auto file = dir / "gameinfo.ini";
    std::ofstream(file) << "[WC]\nplaysec = 5\ndif = 4\n[statistic]\ngamesplayed = 41\n";
    std::vector<double> caughtUp;  // gamesplayed and dif, at each call
    auto watch = [&](Store& store) {
        store.onCaughtUp([&](const Store& s) {
            caughtUp.push_back(s.read("statistic", "gamesplayed", -1));
            caughtUp.push_back(s.read("WC", "dif", -1));
        });
    };
    Store mine(file);
    watch(mine);
    {
        FolderLock other(dir / "aircup.lock");
        ASSERT_TRUE(other.acquire(std::chrono::milliseconds(0)));
        StoreAccess s(mine);
        EXPECT_FALSE(mine.known());
        EXPECT_EQ(s->read("WC", "playsec", 25), 25);
        EXPECT_EQ(s->add("statistic", "gamesplayed", 1), 1);
        s->write("WC", "dif", 3);
    }
    EXPECT_TRUE(caughtUp.empty());
    {
        StoreAccess s(mine);
        EXPECT_TRUE(mine.known());
        EXPECT_EQ(s->read("WC", "playsec", 25), 5);
    }
    EXPECT_EQ(caughtUp, (std::vector<double>{42, 3}));
    { StoreAccess s(mine); }
    EXPECT_EQ(caughtUp.size(), 2u);
    EXPECT_EQ(onDisk(file, "WC", "playsec"), 5);
    EXPECT_EQ(onDisk(file, "WC", "dif"), 3);
    EXPECT_EQ(onDisk(file, "statistic", "gamesplayed"), 42);

    Store next(file);
    watch(next);
    { StoreAccess s(next); }
    EXPECT_EQ(caughtUp.size(), 2u);
}

// A lock that never comes free loses the changes, and the game says so when it ends.
TEST(StoreTest, ChangesTheLockKeptOutUntilTheEndAreReported) {
    TempDir dir;
    const auto file = dir / "gameinfo.ini";
    FolderLock other(dir / "aircup.lock");
    ASSERT_TRUE(other.acquire(std::chrono::milliseconds(0)));
    ::testing::internal::CaptureStderr();
    {
        Store store(file);
        StoreAccess s(store);
        s->add("statistic", "gamesplayed", 1);
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(err), 1) << err;
    EXPECT_NE(err.find("gameinfo.ini"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(file));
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
