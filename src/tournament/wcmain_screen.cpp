#include "tournament/wcmain_screen.hpp"

#include "tournament/planner.hpp"
#include "tournament/zoom.hpp"

namespace aircup {

void createWcmain(Game& game) {
    if (!game.find<Planner>()) game.spawn<Planner>(0, 0);
    spawnZoomLens(game);
}

}  // namespace aircup
