#include "engine/entity.hpp"

#include <algorithm>

#include "engine/draw.hpp"
#include "engine/game.hpp"

namespace aircup {

void Entity::draw(Game&, Draw& d) {
    if (image.empty()) return;
    d.image(image, x, y, ImageStyle{xscale, yscale, angle, tint, alpha});
}

Rect Entity::bbox(const Game& game) const {
    const ImageAsset* img = image.empty() ? nullptr : game.assets().image(image);
    if (!img) return {x, y, x, y};
    const double x1 = x - img->origin.x * xscale;
    const double y1 = y - img->origin.y * yscale;
    const double x2 = x1 + img->width() * xscale;
    const double y2 = y1 + img->height() * yscale;
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

}  // namespace aircup
