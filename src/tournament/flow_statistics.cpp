/*
 * Adds one finished match to the stored totals, copies several of the raised totals into Globals
 * and queues the achievements they reach. The match must already be recorded, because the checks
 * read justwonyolo, the round of sixteen and the lowest played count. Totals are raised before the
 * thresholds are tested, so the current match counts towards them. Three milestones also keep a
 * stored flag, whose earlier value decides at the end whether they are announced.
 */
#include "tournament/flow_statistics.hpp"

#include <algorithm>
#include <string_view>

#include "achievements/catalogue.hpp"
#include "achievements/unlock.hpp"
#include "engine/approx.hpp"
#include "shell/globals.hpp"
#include "tournament/planner.hpp"

namespace aircup {

namespace {

constexpr const char* kStatistic = "statistic";

// The stored play time is in hundredths of a second; the match's is in microseconds.
constexpr double kMicrosPerHundredth = 10000;

constexpr double kBigWin = 5, kHugeWin = 10;
constexpr double kFewCups = 5, kManyCups = 10;
constexpr double kHardDifficulty = 3;
constexpr double kLongMatchSeconds = 120;
constexpr double kWinsMilestone = 50;
constexpr double kGoalsMilestone = 100;
// One hour is 3600 seconds, which makes 360000 hundredths, the unit of the stored play time.
constexpr double kHourHundredths = 360000;
constexpr double kTwoHoursHundredths = 720000;
constexpr double kHalfHourHundredths = 180000;

// The loop that walks a table chooses the comparison, not the table. Each loop passes on every
// title whose threshold is met, not just the newly met one: a total of 300 goals passes "250 goals
// scored" and "50 goals scored".
struct Milestone {
    double threshold;
    const char* title;
};
// Reached at or above the threshold, checked in this order.
constexpr Milestone kGoalMilestones[] = {
    {1000, "1000 goals scored"}, {250, "250 goals scored"}, {50, "50 goals scored"}};
constexpr Milestone kWinMilestones[] = {
    {25, "25 matches won"}, {100, "100 matches won"}, {500, "500 matches won"}};
// Reached strictly above the threshold (hundredths of a second).
constexpr Milestone kTimeMilestones[] = {{kTwoHoursHundredths, "2 hours played"},
                                         {kHalfHourHundredths, "30 min played"}};

// Each statistic is raised in the store, so the store stays the one true total.
class Statistics {
  public:
    explicit Statistics(Store& store) : store_(store) {}
    double add(const char* key, double amount) { return store_.add(kStatistic, key, amount); }
    // Reads a milestone flag, then marks it reached.
    double reach(const char* key) {
        // The flag must be read before it is written: the first call for a key returns the default
        // 0, and later calls return the stored 1.
        const double before = store_.read(kSectionAchievements, key, 0);
        store_.write(kSectionAchievements, key, 1);
        return before;
    }

  private:
    Store& store_;
};

}  // namespace

void countMatchStatistics(Game& game, const Planner& p) {
    Globals& g = globals(game);
    const double mine = p.playerscore, theirs = p.enemyscore;
    const bool won = mine > theirs, lost = mine < theirs;
    auto hidden = [&](std::string_view title) { show_achievements2(game, title, true); };
    auto shown = [&](std::string_view title) { show_achievements2(game, title, false); };

    // Planner::create sets this to 1 for a new cup; a draw leaves it alone, a defeat clears it.
    if (lost) g.haventlost = 0;
    StoreAccess access(game.store());
    Statistics stats(*access);
    stats.add("gamesplayed", 1);
    g.goalsscored = stats.add("goalsscored", mine);
    stats.add("goalsletin", theirs);
    // The margins are tested separately, so a 10-0 win earns both titles, while 7-2 earns just the
    // first.
    if (approxGe(mine, theirs + kBigWin)) hidden("Won by 5");
    if (approxGe(mine, theirs + kHugeWin)) hidden("Won by 10");
    // A match of 90 seconds is 90000000 microseconds and adds 9000 to the total.
    g.playtime = stats.add("playtime", p.playtime / kMicrosPerHundredth);

    if (p.justwonyolo) {
        g.tournamentswon = stats.add("tournamentswon", 1);
        if (approxGe(g.tournamentswon, kFewCups)) hidden("5 tournaments won");
        if (approxGe(g.tournamentswon, kManyCups)) hidden("10 tournaments won");
        if (approxGt(g.dif, kHardDifficulty)) hidden("Won on hard difficulty");
        // Drawn group matches do not spoil it.
        if (g.haventlost != 0) hidden("7 out of 7");
        if (approxGe(g.playsec, kLongMatchSeconds)) hidden("Took some time but I won");
        // All three settings must differ at once: match length and difficulty away from their
        // defaults, and rando switched on.
        if (!approxEq(g.playsec, kDefaultMatchSeconds) && !approxEq(g.dif, kDefaultDifficulty) &&
            g.rando != 0)
            hidden("I can win without default settings");
    }
    if (won) {
        hidden("First win");
        g.gameswon = stats.add("gameswon", 1);
        if (approxGe(g.gameswon, kWinsMilestone)) g.haveshowmat = stats.reach("haveshownmat");
        if (approxGe(g.playsec, kLongMatchSeconds)) hidden("Won a long match");
    }
    if (lost) stats.add("gameslost", 1);

    if (approxGe(g.goalsscored, kGoalsMilestone)) g.haveshow100 = stats.reach("haveshown100");
    for (const Milestone& m : kGoalMilestones)
        if (approxGe(g.goalsscored, m.threshold)) hidden(m.title);

    if (approxGt(g.playtime, kHourHundredths)) g.haveshowplayed = stats.reach("haveshowplayed");
    for (const Milestone& m : kTimeMilestones)
        if (approxGt(g.playtime, m.threshold)) hidden(m.title);

    // The statistics follow the first nation in playerlist, so the list must not be empty here.
    const TeamName human(g.playerlist.front());
    const bool qualified = std::find(p.cup.roundofsixteen.begin(), p.cup.roundofsixteen.end(),
                                     human) != p.cup.roundofsixteen.end();
    if (approxEq(g.lowestplayed, kGroupMatches) && qualified) hidden("Qualified from group stage");

    for (const Milestone& m : kWinMilestones)
        if (approxGe(g.gameswon, m.threshold)) hidden(m.title);

    // The three milestones announce themselves in the match that first crosses them.
    if (approxGe(g.goalsscored, kGoalsMilestone) && g.haveshow100 == 0) shown("100 goals scored");
    // haveshowmat is refreshed just in won matches. Without the test of won, a draw straight after
    // the 50th win would still find the 0 left by that win and announce the milestone twice.
    if (won && approxGe(g.gameswon, kWinsMilestone) && g.haveshowmat == 0) shown("50 matches won");
    if (approxGt(g.playtime, kHourHundredths) && g.haveshowplayed == 0) shown("Played for 1 hour");
}

}  // namespace aircup
