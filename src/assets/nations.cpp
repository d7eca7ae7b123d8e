#include <algorithm>
#include <cmath>
#include <cstring>

#include "assets/flags.hpp"
#include "assets/names.hpp"
#include "assets/parts.hpp"
#include "assets/raster.hpp"

namespace aircup::art {

namespace {

// Share of the face's diameter taken by the metal rim on each side.
constexpr double kRimShare = 0.065;
// The flag is shown a little wider than the disc so that the hoist and fly are only trimmed.
constexpr double kFlagOverscan = 1.2;
// Share of the face's radius from which the face darkens toward the rim.
constexpr double kShadowStart = 0.7;

void copyRow(Pixmap& p, int from, int to) {
    std::memcpy(p.data() + static_cast<std::size_t>(to) * p.pitch(),
                p.data() + static_cast<std::size_t>(from) * p.pitch(), p.pitch());
}

Pixmap tableFlag(int index) {
    Pixmap p(assets::kFlagWidth, assets::kFlagHeight);
    drawFlag(p, index, {0, 0}, assets::kFlagHeight);
    // A faint edge keeps white fields visible on the white tournament screen.
    Mask edge = box({0, 0, double(p.width()), double(p.height())}, p.width(), p.height());
    subtract(edge, box({1, 1, p.width() - 1.0, p.height() - 1.0}, p.width(), p.height()));
    paint(p, edge, withAlpha(kBlack, 0.35));
    return p;
}

// One pass over the face: crop to the disc, darken toward the rim, add a gloss at the top
// left, and lay the bevelled metal rim over the edge of the flag.
void shadeFace(Pixmap& p, double faceRadius) {
    struct Rgb {
        float r, g, b;
        void toward(const Rgb& o, float t) {
            r += (o.r - r) * t;
            g += (o.g - g) * t;
            b += (o.b - b) * t;
        }
    };
    const int size = p.width();
    const float r = size / 2.0f, face = static_cast<float>(faceRadius);
    const Rgb light{244, 246, 248}, dark{74, 80, 88}, edge{34, 38, 43};
    const Rgb black{0, 0, 0}, white{255, 255, 255};
    const float glossX = r - 0.3f * face, glossY = r - 0.42f * face;
    const float glossW = 1 / (0.8f * face), glossH = 1 / (0.55f * face);
    const float outside = (r + 0.5f) * (r + 0.5f);
    const float shadowFrom = static_cast<float>(kShadowStart) * face;
    const float shadowSpan = 1 / (face - shadowFrom);
    const float rimSpan = 1 / (r - face);
    std::uint8_t* px = p.data();
    for (int y = 0; y < size; ++y) {
        const float dy = y + 0.5f - r;
        for (int x = 0; x < size; ++x, px += 4) {
            const float dx = x + 0.5f - r;
            const float d2 = dx * dx + dy * dy;
            if (d2 >= outside) {
                px[3] = 0;
                continue;
            }
            const float d = std::sqrt(d2);
            Rgb col{float(px[0]), float(px[1]), float(px[2])};
            if (d > shadowFrom) {
                const float s = std::min(1.0f, (d - shadowFrom) * shadowSpan);
                col.toward(black, 0.3f * s * s);
            }
            const float gx = (x + 0.5f - glossX) * glossW, gy = (y + 0.5f - glossY) * glossH;
            const float g = 1 - (gx * gx + gy * gy);
            if (g > 0) col.toward(white, 0.3f * g * g);
            const float rimBlend = std::clamp(d - face + 0.5f, 0.0f, 1.0f);
            if (rimBlend > 0) {
                const float lit = (-dx - dy) / (std::max(d, 1e-3f) * 1.41421356f);
                const float bevel = 1 - std::fabs((d - face) * rimSpan - 0.45f) * 1.6f;
                Rgb rim = dark;
                rim.toward(light, std::clamp(0.5f + 0.35f * lit + 0.25f * bevel, 0.0f, 1.0f));
                const float line = std::max(std::clamp(1 - (r - d) / 2, 0.0f, 1.0f),
                                            std::clamp(1 - (d - face) / 1.5f, 0.0f, 1.0f));
                rim.toward(edge, 0.7f * line);
                col.toward(rim, rimBlend);
            }
            px[0] = static_cast<std::uint8_t>(col.r + 0.5f);
            px[1] = static_cast<std::uint8_t>(col.g + 0.5f);
            px[2] = static_cast<std::uint8_t>(col.b + 0.5f);
            px[3] = static_cast<std::uint8_t>(std::clamp(r - d, 0.0f, 1.0f) * 255 + 0.5f);
        }
    }
}

// The flag in a rimmed disc, lit from the top left.
Pixmap paddleFace(int index, int size) {
    Pixmap p(size, size);
    const double r = size / 2.0;
    const double rim = size * kRimShare;
    const double face = r - rim;
    const int flagHeight = static_cast<int>(std::round(2 * face / kFlagOverscan));
    const int top = static_cast<int>(std::round(r - flagHeight / 2.0));
    drawFlag(p, index, {r - flagFocus(index) * flagHeight, double(top)}, flagHeight);
    // The disc is taller than the flag: carry the top and bottom rows out to the rim.
    for (int y = 0; y < top; ++y)
        copyRow(p, top, y);
    for (int y = top + flagHeight; y < size; ++y)
        copyRow(p, top + flagHeight - 1, y);
    shadeFace(p, face);
    return p;
}

}  // namespace

void addNationImages(AssetRegistry& assets) {
    for (int i = 0; i < static_cast<int>(assets::kNationImages.size()); ++i) {
        const auto& n = assets::kNationImages[i];
        assets.addImage(std::string(n.flag), centred(tableFlag(i)));
        assets.addImage(std::string(n.large), centred(paddleFace(i, assets::kLargePaddleSize)));
        assets.addImage(std::string(n.small), centred(paddleFace(i, assets::kSmallPaddleSize)));
    }
}

}  // namespace aircup::art
