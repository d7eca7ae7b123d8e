/*
 * Fills the tournament screen on entry: a Planner only if none exists yet, then the quit button
 * and zoom lens.
 */
#include "tournament/wcmain_screen.hpp"

#include "match/quit.hpp"
#include "tournament/flow_geometry.hpp"
#include "tournament/planner.hpp"
#include "tournament/zoom.hpp"

namespace aircup {

void createWcmain(Game& game) {
    if (!game.find<Planner>()) game.spawn<Planner>(0, 0);
    game.spawn<QuitObj>(kWcmainQuitAt.x, kWcmainQuitAt.y);
    spawnZoomLens(game);
}

}  // namespace aircup
