/*
 * Supplies the game's icon at a requested size, by drawing the title badge afresh or by shrinking
 * the registered badge image. The shrinking averages source pixels by the area each target pixel
 * covers.
 */
#include "assets/icon.hpp"

#include <algorithm>
#include <cmath>

#include "assets/badge.hpp"

namespace aircup {

namespace {
// Must match the name under which addMenuImages registers the badge.
constexpr const char* kIconImage = "obj2014";
}

Pixmap fitSquare(const Pixmap& src, int size) {
    // The longer side decides the scale: 240 by 120 into 120 gives 0.5, so the picture is 120 by
    // 60 with 30 clear rows above and below.
    const double scale = std::min(1.0, double(size) / std::max(src.width(), src.height()));
    const double w = src.width() * scale, h = src.height() * scale;
    const double left = (size - w) / 2, top = (size - h) / 2;
    Pixmap out(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The target pixel's square in source pixels.
            const double sx0 = (x - left) / scale, sx1 = (x + 1 - left) / scale;
            const double sy0 = (y - top) / scale, sy1 = (y + 1 - top) / scale;
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = std::max(0, int(std::floor(sy0)));
                 sy < std::min(src.height(), int(std::ceil(sy1))); ++sy) {
                const double cy = std::min(sy1, sy + 1.0) - std::max(sy0, double(sy));
                for (int sx = std::max(0, int(std::floor(sx0)));
                     sx < std::min(src.width(), int(std::ceil(sx1))); ++sx) {
                    const double cover = cy * (std::min(sx1, sx + 1.0) - std::max(sx0, double(sx)));
                    if (cover <= 0) continue;
                    const Color c = src.at(sx, sy);
                    // Colour counts by area times opacity: an opaque red and a clear pixel in
                    // equal parts stay full red, at alpha 128.
                    const double weight = cover * c.a;
                    r += weight * c.r;
                    g += weight * c.g;
                    b += weight * c.b;
                    a += weight;
                }
            }
            // The whole square counts, including any part outside the source, so edges that fall
            // within a pixel fade out.
            const double area = (sx1 - sx0) * (sy1 - sy0);
            if (a <= 0) continue;
            auto channel = [](double v) {
                return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
            };
            out.set(x, y, {channel(r / a), channel(g / a), channel(b / a), channel(a / area)});
        }
    }
    return out;
}

Pixmap gameIcon(const AssetRegistry& assets, int size) {
    // Larger than the game's own badge, the badge is drawn again at the icon's size.
    if (size > art::kBadgeSize && assets.image(kIconImage)) return art::titleBadge(size);
    const Pixmap* badge = assets.pixels(kIconImage);
    return badge && !badge->empty() ? fitSquare(*badge, size) : Pixmap();
}

}  // namespace aircup
