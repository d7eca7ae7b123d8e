#pragma once

#include "engine/game.hpp"

namespace aircup {

// Where the tournament screen's quit button stands. Far enough from the right edge that the
// forfeit button mirrored from it stays on the screen.
inline constexpr Vec2 kWcmainQuitAt{1720, 90};

// The quit button of the current screen (its quit_obj), or where it stands on the tournament
// screen when there is none.
Vec2 quitButtonPosition(const Game& game);

// The forfeit button is drawn with this point as its top-right corner: the quit button mirrored
// about the centre line, 100 units right and 70 up. Its tap area is 280 x 180 from there.
Vec2 forfeitAnchor(const Game& game);
Rect forfeitArea(const Game& game);
bool hitsForfeit(const Game& game, Vec2 p);

// The zoom hint's dismiss button is centred here, with a tap area of 280 x 180 around it.
Vec2 gotItAnchor(const Game& game);
Rect gotItArea(const Game& game);
bool hitsGotIt(const Game& game, Vec2 p);

}  // namespace aircup
