#include "shell/setup.hpp"

#include "shell/globals.hpp"
#include "shell/layout.hpp"
#include "shell/menu.hpp"

namespace aircup {

namespace {
constexpr Vec2 kDesignSize{1920, 1080};
}

void setupGame(Game& game) {
    game.setStateFactory([] { return std::make_unique<Globals>(); });
    game.addScreen({"wcmainmenu", kDesignSize, createMainMenu});
    game.addScreen({"wcsettings", kDesignSize, {}});
    game.addScreen({"looseroom", kDesignSize, {}});
    game.addScreen({"wcpick", {kHighWidth, 1080}, {}});
    game.addScreen({"wcmain", {kHighWidth, 1080}, {}});
    game.addScreen({"wmplayground", {kHighWidth, 1080}, {}});
    game.setFirstScreen("wcmainmenu");
}

}  // namespace aircup
