#pragma once

#include "engine/assets.hpp"

namespace aircup {

// Draws every image, synthesises every sound and names every font the game uses.
void buildAssets(AssetRegistry& assets);

}  // namespace aircup
