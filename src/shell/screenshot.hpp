#pragma once

#include "engine/entity.hpp"
#include "engine/game.hpp"

namespace aircup {

// Developer aid: T saves the current frame as "ipad<random>.png" in the data folder.
class Screenshottaker final : public Entity {
  public:
    Screenshottaker() : Entity("screenshottaker") { persistent = true; }
    void keyPressed(Game& game, Key key) override;
};

// Creates the screenshot taker unless one already lives (it outlives screen switches).
void ensureScreenshotTaker(Game& game);

}  // namespace aircup
