#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "assets/flags.hpp"
#include "assets/names.hpp"
#include "assets/parts.hpp"
#include "assets/raster.hpp"
#include "assets/sheet.hpp"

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

Sheet tableFlag(int index, double k) {
    Sheet p(assets::kFlagWidth, assets::kFlagHeight, k);
    drawFlag(p.px, index, {0, 0}, p.len(assets::kFlagHeight));
    // A faint edge keeps white fields visible on the white tournament screen.
    Mask edge = box(p, {0, 0, double(p.w), double(p.h)});
    subtract(edge, box(p, {1, 1, p.w - 1.0, p.h - 1.0}));
    paint(p, edge, withAlpha(kBlack, 0.35));
    return p;
}

// Everything a face adds to its flag (the crop to the disc, the darkening toward the rim, the
// gloss at the top left and the bevelled metal rim) is the same for every nation of one size,
// so it is worked out once as out = flag * scale + offset, with a fixed alpha, per pixel.
struct FaceLight {
    int size = 0;
    std::vector<float> scale;   // per pixel
    std::vector<float> offset;  // per pixel, three channels
    std::vector<std::uint8_t> alpha;
};

FaceLight faceLight(int size, double faceRadius) {
    FaceLight l;
    l.size = size;
    const std::size_t n = static_cast<std::size_t>(size) * size;
    l.scale.assign(n, 0.0f);
    l.offset.assign(3 * n, 0.0f);
    l.alpha.assign(n, 0);
    const float r = size / 2.0f, face = static_cast<float>(faceRadius);
    const float light[3] = {244, 246, 248}, dark[3] = {74, 80, 88}, edge[3] = {34, 38, 43};
    const float glossX = r - 0.3f * face, glossY = r - 0.42f * face;
    const float glossW = 1 / (0.8f * face), glossH = 1 / (0.55f * face);
    const float outside = (r + 0.5f) * (r + 0.5f);
    const float shadowFrom = static_cast<float>(kShadowStart) * face;
    const float shadowSpan = 1 / (face - shadowFrom);
    const float rimSpan = 1 / (r - face);
    for (int y = 0; y < size; ++y) {
        const float dy = y + 0.5f - r;
        for (int x = 0; x < size; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * size + x;
            const float dx = x + 0.5f - r;
            const float d2 = dx * dx + dy * dy;
            if (d2 >= outside) continue;
            const float d = std::sqrt(d2);
            // col -> col * k + add, composed step by step.
            float k = 1, add[3] = {0, 0, 0};
            auto toward = [&](const float* target, float t) {
                k *= 1 - t;
                for (int c = 0; c < 3; ++c)
                    add[c] = add[c] * (1 - t) + target[c] * t;
            };
            static constexpr float kBlackRgb[3] = {0, 0, 0}, kWhiteRgb[3] = {255, 255, 255};
            if (d > shadowFrom) {
                const float s = std::min(1.0f, (d - shadowFrom) * shadowSpan);
                toward(kBlackRgb, 0.3f * s * s);
            }
            const float gx = (x + 0.5f - glossX) * glossW, gy = (y + 0.5f - glossY) * glossH;
            const float g = 1 - (gx * gx + gy * gy);
            if (g > 0) toward(kWhiteRgb, 0.3f * g * g);
            const float rimBlend = std::clamp(d - face + 0.5f, 0.0f, 1.0f);
            if (rimBlend > 0) {
                const float lit = (-dx - dy) / (std::max(d, 1e-3f) * 1.41421356f);
                const float bevel = 1 - std::fabs((d - face) * rimSpan - 0.45f) * 1.6f;
                const float t = std::clamp(0.5f + 0.35f * lit + 0.25f * bevel, 0.0f, 1.0f);
                const float line = std::max(std::clamp(1 - (r - d) / 2, 0.0f, 1.0f),
                                            std::clamp(1 - (d - face) / 1.5f, 0.0f, 1.0f));
                float rim[3];
                for (int c = 0; c < 3; ++c) {
                    rim[c] = dark[c] + (light[c] - dark[c]) * t;
                    rim[c] += (edge[c] - rim[c]) * 0.7f * line;
                }
                toward(rim, rimBlend);
            }
            l.scale[i] = k;
            for (int c = 0; c < 3; ++c)
                l.offset[3 * i + c] = add[c];
            l.alpha[i] = static_cast<std::uint8_t>(std::clamp(r - d, 0.0f, 1.0f) * 255 + 0.5f);
        }
    }
    return l;
}

void applyLight(Pixmap& p, const FaceLight& l) {
    std::uint8_t* px = p.data();
    const std::size_t n = l.scale.size();
    for (std::size_t i = 0; i < n; ++i, px += 4) {
        const float k = l.scale[i];
        const float* add = &l.offset[3 * i];
        px[0] = static_cast<std::uint8_t>(px[0] * k + add[0] + 0.5f);
        px[1] = static_cast<std::uint8_t>(px[1] * k + add[1] + 0.5f);
        px[2] = static_cast<std::uint8_t>(px[2] * k + add[2] + 0.5f);
        px[3] = l.alpha[i];
    }
}

// The flag in a rimmed disc, lit from the top left.
double faceRadius(int size) {
    return size / 2.0 - size * kRimShare;
}

Pixmap paddleFace(int index, const FaceLight& light) {
    const int size = light.size;
    Pixmap p(size, size);
    const double r = size / 2.0;
    const double face = faceRadius(size);
    const int flagHeight = static_cast<int>(std::round(2 * face / kFlagOverscan));
    const int top = static_cast<int>(std::round(r - flagHeight / 2.0));
    drawFlag(p, index, {r - flagFocus(index) * flagHeight, double(top)}, flagHeight);
    // The disc is taller than the flag: carry the top and bottom rows out to the rim.
    for (int y = 0; y < top; ++y)
        copyRow(p, top, y);
    for (int y = top + flagHeight; y < size; ++y)
        copyRow(p, top + flagHeight - 1, y);
    applyLight(p, light);
    return p;
}

// The lighting of one face size, worked out with the first face of that size and shared by
// the rest. A face is drawn at any size in pixels; only the size drawn last keeps its light.
class SharedLight {
  public:
    explicit SharedLight(int size) : size_(size) {}
    // The face at `scale` pixels per unit, the same size in units at any scale.
    ImageAsset face(int index, double scale) {
        const int pixels = pixelsFor(size_, scale);
        if (!light_ || light_->size != pixels) light_ = faceLight(pixels, faceRadius(pixels));
        const Vec2 size{double(size_), double(size_)};
        return {paddleFace(index, *light_), {size.x / 2, size.y / 2}, size};
    }

  private:
    int size_;
    std::optional<FaceLight> light_;
};

}  // namespace

void addNationImages(AssetRegistry& assets) {
    auto large = std::make_shared<SharedLight>(assets::kLargePaddleSize);
    auto small = std::make_shared<SharedLight>(assets::kSmallPaddleSize);
    for (int i = 0; i < static_cast<int>(assets::kNationImages.size()); ++i) {
        const auto& n = assets::kNationImages[i];
        assets.addImage(std::string(n.flag), [=](double k) { return centred(tableFlag(i, k)); });
        assets.addImage(std::string(n.large), [=](double k) { return large->face(i, k); });
        assets.addImage(std::string(n.small), [=](double k) { return small->face(i, k); });
    }
}

}  // namespace aircup::art
