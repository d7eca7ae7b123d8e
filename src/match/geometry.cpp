#include "match/geometry.hpp"

#include "shell/globals.hpp"
#include "shell/names.hpp"

namespace aircup {

bool smallLayout(const Game& game) {
    return globals(game).playwidth == kSmallPitchWidth;
}

const MatchLayout& matchLayout(const Game& game) {
    return smallLayout(game) ? kSmallMatch : kLargeMatch;
}

const MatchLayout& pitchLayout(const Game& game) {
    return game.screenSize(kPitchScreen).x == kLargePitchWidth ? kLargeMatch : kSmallMatch;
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
