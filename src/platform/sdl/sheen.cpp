#include "platform/sdl/sheen.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/texture_upload.hpp"

namespace aircup::sdl {

namespace {

// The band runs from off the top-left corner to off the bottom-right one over the phases.
constexpr double kBandHalfWidth = 0.16;
constexpr double kPeak = 0.6;
// Large images get their highlight at a lower resolution: it is a soft band anyway.
constexpr int kMaxHighlightSide = 256;

}  // namespace

double Sheen::strength(double u, double v, int phase) {
    const double travel = 1 + 4 * kBandHalfWidth;
    const double centre = -2 * kBandHalfWidth + travel * phase / (kPhases - 1);
    // Slanted: the band leans so it reads as light catching a curved surface.
    const double d = (u * 0.7 + v * 0.3 - centre) / kBandHalfWidth;
    if (std::fabs(d) >= 1) return 0;
    const double bump = 1 - d * d;
    return kPeak * bump * bump;
}

SDL_Texture* Sheen::highlight(std::string_view name, const ImageAsset& image, double phase) {
    if (image.pixels.empty()) return nullptr;
    double wrapped = phase - std::floor(phase);
    if (phase >= 1 && wrapped == 0) wrapped = 1;  // 1 is the end of the sweep, not its start
    const int index = std::clamp(int(std::lround(wrapped * (kPhases - 1))), 0, kPhases - 1);

    auto it = byImage_.find(name);
    if (it == byImage_.end())
        it = byImage_.emplace(std::string(name), std::array<Texture, kPhases>{}).first;
    Texture& slot = it->second[index];
    if (slot) return slot.get();

    const Pixmap& src = image.pixels;
    const int step = std::max(
        1, (std::max(src.width(), src.height()) + kMaxHighlightSide - 1) / kMaxHighlightSide);
    const int w = (src.width() + step - 1) / step;
    const int h = (src.height() + step - 1) / step;
    Pixmap mask(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double s = strength((x + 0.5) / w, (y + 0.5) / h, index);
            const Color c =
                src.at(std::min(x * step, src.width() - 1), std::min(y * step, src.height() - 1));
            mask.set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(s * c.a))});
        }
    }
    slot = uploadTexture(renderer_, mask);
    if (!slot) return nullptr;
    SDL_SetTextureBlendMode(slot.get(), SDL_BLENDMODE_ADD);
    return slot.get();
}

}  // namespace aircup::sdl
