/*
 * Sets up a whole game for tests that look at the cup itself. The constructor starts the game and
 * fills in the globals, which has to happen before enter() opens the screen that reads them into a
 * cup.
 */
#pragma once

#include <string>
#include <vector>

#include "shell/globals.hpp"
#include "support/test_game.hpp"
#include "tournament/planner.hpp"

namespace aircup::testing {

// A started game whose players picked `humans`; enter() opens the tournament screen, which
// creates the cup.
struct Cup {
    explicit Cup(std::vector<std::string> humans, double rando = 0, std::uint64_t seed = 1,
                 Vec2 display = {1920, 1080})
        : t({.display = display, .seed = seed, .wholeGame = true}) {
        t.game->start();
        globals(game()).playerlist = std::move(humans);
        globals(game()).rando = rando;
    }
    Planner& enter() {
        t.game->gotoScreen("wcmain");
        t.frames(1);
        return *t.game->find<Planner>();
    }
    Game& game() { return *t.game; }
    Globals& g() { return globals(*t.game); }

    TestGame t;
};

// Two mathplanner entries make one open fixture: 10 entries leave 5 to play.
inline int simulatedFixtures(const Planner& p) {
    return kGroupFixtures - static_cast<int>(p.cup.mathplanner.size()) / 2;
}

}  // namespace aircup::testing
