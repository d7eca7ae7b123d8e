#pragma once

#include "engine/draw.hpp"
#include "engine/game.hpp"
#include "tournament/planner.hpp"

namespace aircup {

// The tournament screen's whole picture, rebuilt from the controller's tables every frame (and
// once more for the lens's view).
void drawTournamentScreen(Game& game, Draw& d, const Planner& planner);

// Where the next fixture's two paddles, their names and the "vs" between them stand: the place
// keys press to play it.
Rect nextFixtureArea(const Game& game);

// The match clock and the score over the pitch.
void drawMatchOverlay(Game& game, Draw& d, const Planner& planner);

}  // namespace aircup
