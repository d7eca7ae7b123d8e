/*
 * Answers questions about layout, field and image sizes from the game's present state, keeping no
 * copy, so a changed border global shows at the next call.
 */
#include "match/geometry.hpp"

#include "shell/globals.hpp"
#include "shell/layout.hpp"
#include "shell/names.hpp"

namespace aircup {

bool smallLayout(const Game& game) {
    return layoutOf(game) == Layout::Small;
}

const MatchLayout& matchLayout(const Game& game) {
    // The enum's value is the index, so the order of Layout must match that of kMatchLayouts.
    return kMatchLayouts[static_cast<int>(layoutOf(game))];
}

Pitch pitchOf(const Game& game) {
    const Vec2 size = game.screenSize(kPitchScreen);
    const Globals& g = globals(game);
    return {size.x, size.y, g.topboarder, g.leftboarder};
}

Vec2 imageSize(const Game& game, const std::string& image, Vec2 fallback) {
    const ImageAsset* img = image.empty() ? nullptr : game.assets().image(image);
    return img ? Vec2{img->width(), img->height()} : fallback;
}

}  // namespace aircup
