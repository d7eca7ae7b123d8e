#include "shell/setup.hpp"

namespace aircup {

void setupGame(Game& game) { game.addScreen({"wcmainmenu", {1920, 1080}, {}}); }

}  // namespace aircup
