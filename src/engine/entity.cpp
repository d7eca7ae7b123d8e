#include "engine/entity.hpp"

#include <algorithm>
#include <cmath>

#include "engine/draw.hpp"
#include "engine/game.hpp"

namespace aircup {

void Entity::draw(Game& game, Draw& d) {
    if (image.empty()) return;
    const Vec2 at = drawnAt(game);
    d.image(image, at.x, at.y, ImageStyle{xscale, yscale, drawnAngle(game), tint, alpha});
}

Vec2 Entity::drawnAt(const Game& game) const {
    const double b = game.blend();
    // At 1 the place itself, not a sum that might round away from it.
    if (!start_ || b >= 1) return {x, y};
    return {start_->x + (x - start_->x) * b, start_->y + (y - start_->y) * b};
}

double Entity::drawnAngle(const Game& game) const {
    const double b = game.blend();
    if (!start_ || b >= 1) return angle;
    // The short way round: a turn from 359 to 1 degrees is two degrees, not 358 back.
    return start_->angle + std::remainder(angle - start_->angle, 360.0) * b;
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
