#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "achievements/banner.hpp"
#include "achievements/catalogue.hpp"
#include "achievements/unlock.hpp"
#include "shell/globals.hpp"
#include "support/test_game.hpp"
#include "tournament/planner.hpp"

namespace aircup {
namespace {

using testing::TestGame;

struct Unlocks {
    Unlocks() : t({.wholeGame = true}) { t.game->start(); }
    double stored(std::string_view key) {
        StoreAccess s(*t.store);
        return s->read("achievements", key, 0);
    }
    void store(std::string_view key, double value) {
        StoreAccess s(*t.store);
        s->write("achievements", key, value);
    }
    std::vector<std::string> queued() { return achieveturnTexts(*t.game); }
    Game& game() { return *t.game; }

    TestGame t;
};

TEST(AchievementCatalogueTest, TitlesShownTitlesAndKeysFollowTheRules) {
    int hidden = 0, blankEnds = 0;
    for (const Achievement& a : kAchievements) {
        EXPECT_EQ(shownTitle(a.title), a.shown) << a.title;
        EXPECT_EQ(achievementKey(a.shown), a.key) << a.title;
        EXPECT_LE(a.key.size(), 12u);
        hidden += a.hidden ? 1 : 0;
        blankEnds += a.key.back() == ' ' ? 1 : 0;
    }
    EXPECT_EQ(hidden, 21);
    EXPECT_EQ(blankEnds, 3);
    EXPECT_EQ(shownTitle("Won the World Cup and the world cup"),
              "Won the football cup and the football cup");
    EXPECT_EQ(shownTitle("world cup, world cup"), "football cup, world cup");
}

TEST(UnlockTest, UnlocksOnceWithBannerAndHiddenCount) {
    Unlocks u;
    show_achievements(u.game(), "Won by 5", true);
    EXPECT_EQ(u.stored("Won by 5"), 1);
    EXPECT_EQ(u.stored("hiddens"), 1);
    EXPECT_EQ(u.queued(), (std::vector<std::string>{"Won by 5"}));
    show_achievements(u.game(), "Won by 5", true);
    EXPECT_EQ(u.stored("hiddens"), 1);
    EXPECT_EQ(u.queued().size(), 1u);

    show_achievements(u.game(), "Won the world cup", false);
    EXPECT_EQ(u.stored("Won the foot"), 1);
    EXPECT_EQ(u.stored("Won the world"), 0);
    EXPECT_EQ(u.stored("hiddens"), 1);
    EXPECT_EQ(u.queued(), (std::vector<std::string>{"Won by 5", "Won the football cup"}));
    EXPECT_EQ(u.game().dump()["globals"]["achieveturn"],
              (nlohmann::json{"Won by 5", "Won the football cup"}));
}

// The INI file drops a key's trailing blank, so the three keys that end in one come back with
// 11 characters; show_achievements2 takes those as unlocked.
TEST(UnlockTest, EveryAchievementUnlockedCountsTwentyOneHiddenAndQueuesInOrder) {
    Unlocks u;
    auto unlockAll = [&] {
        StoreAccess s(u.game().store());
        for (const Achievement& a : kAchievements)
            show_achievements2(u.game(), a.title, a.hidden);
    };
    unlockAll();
    EXPECT_EQ(u.stored("hiddens"), 21);
    std::vector<std::string> shown;
    for (const Achievement& a : kAchievements) {
        EXPECT_EQ(std::max(u.stored(a.key), u.stored(achievementKey(a.key, 11))), 1) << a.key;
        shown.emplace_back(a.shown);
    }
    EXPECT_EQ(u.queued(), shown);
    unlockAll();
    EXPECT_EQ(u.stored("hiddens"), 21);
    EXPECT_EQ(u.queued().size(), 28u);

    // The main menu reads the unlocks back at its next entry.
    u.game().restart();
    u.t.frames(1);
    const Globals& g = globals(u.game());
    EXPECT_EQ(g.hiddenachievements, 21);
    EXPECT_EQ(g.wontheworldcup, 1);
    EXPECT_EQ(g.wonamedal, 1);
    EXPECT_EQ(g.woninsane, 1);
    EXPECT_EQ(g.won100, 1);
    EXPECT_TRUE(g.achieveturn.empty());
}

TEST(UnlockTest, AnElevenCharacterKeyCountsOnlyForTheRoutineInsideTheCallersStore) {
    for (const char* title : {"100 matches won", "500 matches won", "Won on hard difficulty"}) {
        SCOPED_TRACE(title);
        Unlocks u;
        u.store(achievementKey(title, 11), 1);
        {
            StoreAccess s(u.game().store());
            show_achievements2(u.game(), title, true);
        }
        EXPECT_EQ(u.stored("hiddens"), 0);
        EXPECT_TRUE(u.queued().empty());
        // The routine that opens the store itself looks at the 12-character key only.
        show_achievements(u.game(), title, true);
        EXPECT_EQ(u.stored("hiddens"), 1);
        EXPECT_EQ(u.queued(), (std::vector<std::string>{title}));
    }
}

// Another game on the data folder holds its lock while this one unlocks, and makes its own
// unlocks meanwhile: once this game's change lands, an achievement that both unlocked (or
// that an older key already proves) is counted once, and a new one still counts.
TEST(UnlockTest, AnUnlockThatWaitsForTheLockCountsOnlyWhatTheOtherGameHasNot) {
    struct Case {
        const char* theirs;  // what the other game's unlocks left in the file
        const char* title;   // what this game unlocks meanwhile
        double hiddens;
        const char* key;  // this game's flag, set in the end or not
        double flag;
    };
    const Case cases[] = {
        {"hiddens = 1\nWon by 5 = 1\n", "Won by 5", 1, "Won by 5", 1},
        {"hiddens = 4\nTook some t = 1\n", "Took some time but I won", 4, "Took some ti", 0},
        {"hiddens = 3\nFirst win = 1\n", "Won by 5", 4, "Won by 5", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Unlocks u;
        {
            FolderLock other(u.t.dir / "aircup.lock");
            ASSERT_TRUE(other.acquire(std::chrono::milliseconds(0)));
            {
                StoreAccess s(u.game().store());
                show_achievements2(u.game(), c.title, true);
            }
            EXPECT_EQ(u.queued(), (std::vector<std::string>{c.title}));
            std::ofstream(u.t.dir / "gameinfo.ini") << "[achievements]\n" << c.theirs;
            other.release();
        }
        EXPECT_EQ(u.stored("hiddens"), c.hiddens);
        EXPECT_EQ(u.stored(c.key), c.flag);
    }
}

TEST(UnlockTest, ATournamentOfSeveralPlayersUnlocksNothing) {
    Unlocks u;
    globals(u.game()).playerlist = {"Brazil", "Chile"};
    // The picker has no tournament yet: its unlock goes through.
    show_achievements(u.game(), "Not the usual group", true);
    EXPECT_EQ(u.stored("Not the usua"), 1);

    u.game().gotoScreen("wcmain");
    u.t.frames(1);
    ASSERT_NE(u.game().find<Planner>(), nullptr);
    show_achievements(u.game(), "First goal", true);
    {
        StoreAccess s(u.game().store());
        show_achievements2(u.game(), "First win", true);
    }
    EXPECT_EQ(u.stored("First goal"), 0);
    EXPECT_EQ(u.stored("First win"), 0);
    EXPECT_EQ(u.stored("hiddens"), 1);
    EXPECT_EQ(u.queued().size(), 1u);

    globals(u.game()).playerlist = {"Brazil"};
    show_achievements(u.game(), "First goal", true);
    EXPECT_EQ(u.stored("First goal"), 1);
}

}  // namespace
}  // namespace aircup
