#include "achievements/unlock.hpp"

#include "achievements/banner.hpp"
#include "achievements/catalogue.hpp"
#include "shell/globals.hpp"
#include "shell/names.hpp"

namespace aircup {

namespace {

// Shared players do not earn achievements once their cup is on.
bool refused(const Game& game) {
    return game.findType(kPlannerType) && globals(game).playerlist.size() > 1;
}

void unlock(Game& game, Store& store, const std::string& shown, bool hidden) {
    store.write(kSectionAchievements, achievementKey(shown), 1);
    spawnBanner(game, shown);
    if (hidden) store.add(kSectionAchievements, kKeyHiddens, 1);
}

}  // namespace

void show_achievements(Game& game, std::string_view title, bool hidden) {
    if (refused(game)) return;
    const std::string shown = shownTitle(title);
    StoreAccess store(game.store());
    if (store->read(kSectionAchievements, achievementKey(shown), 0) == 0)
        unlock(game, *store, shown, hidden);
}

void show_achievements2(Game& game, std::string_view title, bool hidden) {
    if (refused(game)) return;
    const std::string shown = shownTitle(title);
    Store& store = game.store();
    if (store.read(kSectionAchievements, achievementKey(shown), 0) == 0 &&
        store.read(kSectionAchievements, achievementKey(shown, kShortAchievementKeyLength), 0) == 0)
        unlock(game, store, shown, hidden);
}

}  // namespace aircup
