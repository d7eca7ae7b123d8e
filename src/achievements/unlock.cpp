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

// The flag, and for a hidden one the count, change together in the store, so an unlock another
// game made first is not counted again when this game's change waits for the lock.
void unlock(Game& game, Store& store, const std::string& shown, bool hidden,
            std::string_view olderKey = {}) {
    if (store.mark(kSectionAchievements, achievementKey(shown), olderKey,
                   hidden ? kKeyHiddens : std::string_view()))
        spawnBanner(game, shown);
}

}  // namespace

void show_achievements(Game& game, std::string_view title, bool hidden) {
    if (refused(game)) return;
    StoreAccess store(game.store());
    unlock(game, *store, shownTitle(title), hidden);
}

void show_achievements2(Game& game, std::string_view title, bool hidden) {
    if (refused(game)) return;
    const std::string shown = shownTitle(title);
    unlock(game, game.store(), shown, hidden, achievementKey(shown, kShortAchievementKeyLength));
}

}  // namespace aircup
