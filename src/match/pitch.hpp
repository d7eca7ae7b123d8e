#pragma once

#include "engine/game.hpp"
#include "match/geometry.hpp"

namespace aircup {

// The set-up of a match from the pitch screen's size and the globals the tournament handed over.
PitchSetup pitchSetup(const Game& game);

// The pitch screen's creation: the paddles, the ball, the four walls, the markings and the quit
// offer. The tournament sets playersprite, enemysprite and multiplayer before it switches here.
void createPitch(Game& game);
// Tells the snapshot how to make every entity of the pitch and of looseroom again.
void registerMatchEntities(Game& game);

}  // namespace aircup
