#pragma once

#include "engine/assets.hpp"

namespace aircup {

// The game's icon, `size` pixels square: the title badge shrunk to fit, or drawn at that size
// where it is larger than the game's own, on a clear ground. Empty when the assets draw no title
// badge.
Pixmap gameIcon(const AssetRegistry& assets, int size);

// `src` centred on a clear square of `size` pixels, shrunk (never enlarged) to fit it, each
// target pixel the average of the source pixels it covers, weighted by their opacity so that a
// clear surrounding does not darken the rim.
Pixmap fitSquare(const Pixmap& src, int size);

}  // namespace aircup
