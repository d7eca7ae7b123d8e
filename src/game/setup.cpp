#include "game/setup.hpp"

#include <nlohmann/json.hpp>

#include "achievements/banner.hpp"
#include "achievements/stats.hpp"
#include "assets/build.hpp"
#include "assets/icon.hpp"
#include "game/autoplay.hpp"
#include "match/pitch.hpp"
#include "match/quit.hpp"
#include "picker/controller.hpp"
#include "shell/globals.hpp"
#include "shell/layout.hpp"
#include "shell/menu.hpp"
#include "shell/names.hpp"
#include "shell/screenshot.hpp"
#include "shell/settings.hpp"
#include "tournament/flow_geometry.hpp"
#include "tournament/planner.hpp"
#include "tournament/planner_dump.hpp"
#include "tournament/snapshot.hpp"
#include "tournament/zoom.hpp"

namespace aircup {

namespace {

constexpr Vec2 kDesignSize{kDesignWidth, kDesignHeight};

// The main menu, with the lifetime statistics beside its buttons.
void createMenu(Game& game) {
    createMainMenu(game, [](Game& g, Vec2 at) { g.spawn<Optioncase>(at.x, at.y); });
}

// The tournament screen: the controller (made with the cup, it outlives the pitch), the quit
// button and the lens.
void createTournament(Game& game) {
    if (!game.find<Planner>()) game.spawn<Planner>(0, 0);
    game.spawn<QuitObj>(kWcmainQuitAt.x, kWcmainQuitAt.y);
    spawnZoomLens(game);
}

}  // namespace

void buildGameAssets(AssetRegistry& assets) {
    buildAssets(assets);
}

void setupGame(Game& game) {
    game.setStateFactory([] { return std::make_unique<Globals>(); });
    game.addScreen({kMainMenuScreen, kDesignSize, createMenu});
    game.addScreen({kSettingsScreen, kDesignSize, createSettings});
    game.addScreen({kLooseroomScreen, kDesignSize, createLooseroom});
    game.addScreen({kPickerScreen, kDesignSize, createPicker});
    game.addScreen({kTournamentScreen, kDesignSize, createTournament});
    game.addScreen({kPitchScreen, kDesignSize, createPitch});
    game.setFirstScreen(kMainMenuScreen);
    game.store().onCaughtUp([&game](const Store& store) { catchUpWithStore(game, store); });
    game.setDumpExtras([](const Game& g, nlohmann::json& out) {
        dumpPlanner(g, out);
        out["globals"]["achieveturn"] = achieveturnTexts(g);
    });
    game.setLargestScreen(kLargestScreen);
    // The snapshot serves the tournament screen and the pitch, with what outlives a switch.
    registerTournamentEntities(game);
    registerMatchEntities(game);
    game.registerEntity<AchievementObj>();
    game.registerEntity<Screenshottaker>();
    game.setAutopilot(makeAutopilot());
}

}  // namespace aircup
