#include "platform/sdl/sheen.hpp"

#include <algorithm>
#include <cmath>

#include "platform/sdl/texture_upload.hpp"

namespace aircup::sdl {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The band leans so it reads as light sliding over a curved surface.
constexpr double kSlantDegrees = 25;
// Half the band's width, as a share of the image's extent across the band.
constexpr double kBandHalfWidth = 0.1;
constexpr double kPeak = 0.55;
constexpr int kBandTexels = 256;

}  // namespace

bool Sheen::makeBand() {
    if (band_) return true;
    // Across the band: a smooth bump, its brightness in the colour (the mask multiplies colours).
    Pixmap p(kBandTexels, 1);
    for (int i = 0; i < kBandTexels; ++i) {
        const double d = 2 * (i + 0.5) / kBandTexels - 1;
        const double bump = (1 - d * d) * (1 - d * d);
        const auto level = static_cast<std::uint8_t>(std::lround(255 * kPeak * bump));
        p.set(i, 0, {level, level, level, 255});
    }
    band_ = uploadTexture(renderer_, p);
    if (band_) SDL_SetTextureBlendMode(band_.get(), SDL_BLENDMODE_NONE);
    return band_ != nullptr;
}

SDL_Texture* Sheen::highlight(std::string_view name, const ImageAsset& image,
                              const AssetRegistry& assets, double phase) {
    if (image.width() < 1 || image.height() < 1 || !makeBand()) return nullptr;
    auto it = images_.find(name);
    if (it == images_.end()) {
        const Pixmap* src = assets.pixels(name);
        if (!src || src->empty()) return nullptr;
        PerImage made;
        Pixmap mask(src->width(), src->height());
        const std::uint8_t* in = src->data();
        std::uint8_t* out = mask.data();
        for (int i = 0; i < src->pitch() * src->height(); i += 4) {
            out[i] = out[i + 1] = out[i + 2] = in[i + 3];
            out[i + 3] = 255;
        }
        made.mask = uploadTexture(renderer_, mask);
        made.scratch.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, src->width(),
                                             src->height()));
        // The image's texture holds its colours, this mask its shape.
        assets.handOver(name);
        if (!made.mask || !made.scratch) return nullptr;
        SDL_SetTextureBlendMode(made.mask.get(), SDL_BLENDMODE_MOD);
        SDL_SetTextureBlendMode(made.scratch.get(), SDL_BLENDMODE_ADD);
        SDL_SetTextureScaleMode(made.scratch.get(), SDL_ScaleModeLinear);
        it = images_.emplace(std::string(name), std::move(made)).first;
    }
    const PerImage& per = it->second;

    // Distance across the band runs along (cos, sin) of the slant; over the image it spans L.
    const double w = image.width(), h = image.height();
    const double rad = kSlantDegrees * kPi / 180;
    const double c = std::cos(rad), s = std::sin(rad);
    const double span = w * c + h * s;
    const double t = std::clamp(phase, 0.0, 1.0);
    const double centre = (-kBandHalfWidth + (1 + 2 * kBandHalfWidth) * t) * span;
    const double length = 2 * kBandHalfWidth * span, thickness = 2 * std::hypot(w, h);
    const SDL_FRect strip{float(centre * c - length / 2), float(centre * s - thickness / 2),
                          float(length), float(thickness)};
    const SDL_FPoint middle{float(length / 2), float(thickness / 2)};

    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderGetClipRect(renderer_, &clip);
    SDL_SetRenderTarget(renderer_, per.scratch.get());
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopyExF(renderer_, band_.get(), nullptr, &strip, kSlantDegrees, &middle,
                      SDL_FLIP_NONE);
    SDL_RenderCopy(renderer_, per.mask.get(), nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, previous);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    return per.scratch.get();
}

}  // namespace aircup::sdl
