#pragma once

#include <nlohmann/json.hpp>

#include "engine/game.hpp"

namespace aircup::testing {

// The state that matters for going on: everything the dump shows but the frame counter.
inline nlohmann::json gameState(const Game& game) {
    nlohmann::json d = game.dump();
    d.erase("frame");
    return d;
}

}  // namespace aircup::testing
