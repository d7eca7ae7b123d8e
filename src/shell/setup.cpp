/*
 * Gives the engine what it needs to run the game: a factory for the global state, a name, design
 * size and builder for each screen, the screen to begin on, and a hook that extends the state
 * dump.
 */
#include "shell/setup.hpp"

#include <nlohmann/json.hpp>

#include "achievements/banner.hpp"
#include "match/pitch.hpp"
#include "match/quit.hpp"
#include "picker/controller.hpp"
#include "shell/globals.hpp"
#include "shell/layout.hpp"
#include "shell/menu.hpp"
#include "shell/settings.hpp"
#include "tournament/planner_dump.hpp"
#include "tournament/snapshot.hpp"
#include "tournament/wcmain_screen.hpp"

namespace aircup {

namespace {
constexpr Vec2 kDesignSize{1920, 1080};
}

void setupGame(Game& game) {
    game.setStateFactory([] { return std::make_unique<Globals>(); });
    game.addScreen({"wcmainmenu", kDesignSize, createMainMenu});
    game.addScreen({"wcsettings", kDesignSize, createSettings});
    game.addScreen({"looseroom", kDesignSize, createLooseroom});
    game.addScreen({"wcpick", {kHighWidth, 1080}, createPicker});
    game.addScreen({"wcmain", {kHighWidth, 1080}, createWcmain});
    game.addScreen({"wmplayground", {kHighWidth, 1080}, createPitch});
    game.setFirstScreen("wcmainmenu");
    // The hook captures nothing and reads the game it is handed, so it holds no reference that
    // could outlive setup.
    game.setDumpExtras([](const Game& g, nlohmann::json& out) {
        dumpPlanner(g, out);
        out["globals"]["achieveturn"] = achieveturnTexts(g);
    });
    registerSnapshotEntities(game);
    registerMatchEntities(game);
}

}  // namespace aircup
