/*
 * Makes a moving highlight as a picture to be added over an image. The public call looks up what
 * is kept under the image's name, reading the alpha of its pixels on first use or at a new scale,
 * places the band for the phase and tests whether it can touch the shape. Only then is the band
 * drawn, either computed under a texture lock or built from two render copies into a target. Each
 * image has one output texture, so a later highlight of the same image overwrites the earlier one.
 */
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
// The brightest grey the band reaches: 255 * 0.55 rounds to 140 at its middle.
constexpr double kPeak = 0.55;
constexpr int kBandTexels = 256;

}  // namespace

bool Sheen::makeBand() {
    if (band_) return true;
    // Across the band: a smooth bump, its brightness in the colour (the mask multiplies colours).
    Pixmap p(kBandTexels, 1);
    // Sampled at texel centres, so d runs from about -0.996 to 0.996; the outermost texels round
    // to 0 and the strip fades to black at both ends.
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

void Sheen::paint(PerImage& per, double centre, double half, double c, double s) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(per.scratch.get(), nullptr, &pixels, &pitch) != 0) return;
    for (int y = 0; y < per.height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + y * pitch);
        // The whole row is written: a streaming lock does not promise the old pixels, and the
        // previous phase's band has to go.
        std::fill(row, row + per.width, 0xFF000000u);
        // The band's pixels on this row: |(x + 0.5) c + (y + 0.5) s - centre| < half.
        const double along = (y + 0.5) * s - centre;
        // The inequality solved for x and rounded outward; the test on d drops the extras. For a
        // 100 x 100 image at phase 0.5, row 0 tries pixels 57 to 88, and those two themselves fall
        // outside.
        const int x0 = std::max(0, int(std::floor((-half - along) / c - 0.5)));
        const int x1 = std::min(per.width, int(std::ceil((half - along) / c + 0.5)));
        const std::uint8_t* shape = per.shape.data() + std::size_t(y) * per.width;
        for (int x = x0; x < x1; ++x) {
            const double d = ((x + 0.5) * c + along) / half;
            if (d <= -1 || d >= 1) continue;
            const double bump = (1 - d * d) * (1 - d * d);
            // At the band's middle an opaque pixel gives 140 and one of alpha 128 gives 70, so
            // soft edges shine less.
            const auto v = Uint32(std::lround(255 * kPeak * bump * shape[x] / 255));
            row[x] = 0xFF000000u | v << 16 | v << 8 | v;
        }
    }
    SDL_UnlockTexture(per.scratch.get());
}

bool Sheen::makeTextures(PerImage& per) {
    // The scratch is made last, so having one means that whatever else this path needs exists too;
    // after a failure the next call tries again.
    if (per.scratch) return true;
    if (!software_) {
        if (!makeBand()) return false;
        Pixmap mask(per.width, per.height);
        std::uint8_t* out = mask.data();
        for (std::size_t i = 0; i < per.shape.size(); ++i) {
            out[i * 4] = out[i * 4 + 1] = out[i * 4 + 2] = per.shape[i];
            out[i * 4 + 3] = 255;
        }
        per.mask = uploadTexture(renderer_, mask);
        if (!per.mask) return false;
        SDL_SetTextureBlendMode(per.mask.get(), SDL_BLENDMODE_MOD);
    }
    per.scratch.reset(SDL_CreateTexture(
        renderer_, SDL_PIXELFORMAT_ARGB8888,
        software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_TARGET, per.width, per.height));
    if (!per.scratch) return false;
    SDL_SetTextureBlendMode(per.scratch.get(), SDL_BLENDMODE_ADD);
    SDL_SetTextureScaleMode(per.scratch.get(), SDL_ScaleModeLinear);
    return true;
}

SDL_Texture* Sheen::highlight(std::string_view name, const ImageAsset& image,
                              const AssetRegistry& assets, double phase, double scale) {
    if (image.width() < 1 || image.height() < 1) return nullptr;
    // Distance across the band runs along (cos, sin) of the slant.
    const double rad = kSlantDegrees * kPi / 180;
    const double c = std::cos(rad), s = std::sin(rad);
    auto it = images_.find(name);
    const bool fresh = it == images_.end() || it->second.scale != scale;
    if (it != images_.end() && it->second.scale != scale) {
        retired_.add(std::move(it->second.mask));
        retired_.add(std::move(it->second.scratch));
        images_.erase(it);
        it = images_.end();
    }
    if (it == images_.end()) {
        const Pixmap* src = assets.pixels(name, scale);
        // Nothing is kept on failure, so the next call asks for the pixels again.
        if (!src || src->empty()) return nullptr;
        PerImage made;
        made.scale = scale;
        made.width = src->width();
        made.height = src->height();
        made.shape.resize(std::size_t(made.width) * made.height);
        // Starts at the far corner's distance, with `last` at -1, so the first visible pixel sets
        // both ends.
        made.first = made.width * c + made.height * s;
        const std::uint8_t* in = src->data();
        for (int y = 0; y < made.height; ++y) {
            const std::uint8_t* row = in + std::size_t(y) * src->pitch();
            std::uint8_t* shape = made.shape.data() + std::size_t(y) * made.width;
            for (int x = 0; x < made.width; ++x) {
                shape[x] = row[x * 4 + 3];
                if (!shape[x]) continue;
                const double along = (x + 0.5) * c + (y + 0.5) * s;
                made.first = std::min(made.first, along);
                made.last = std::max(made.last, along);
            }
        }
        it = images_.emplace(std::string(name), std::move(made)).first;
    }
    PerImage& per = it->second;

    // Over the image's pixels the band's way spans `span`.
    const double w = per.width, h = per.height;
    const double span = w * c + h * s;
    const double t = std::clamp(phase, 0.0, 1.0);
    // Phase 0 puts the centre at -0.1 of the span and phase 1 at 1.1, so the band lies wholly
    // outside the image at both ends.
    const double centre = (-kBandHalfWidth + (1 + 2 * kBandHalfWidth) * t) * span;
    // Half the thickness is the image's diagonal, so the turned strip reaches every corner
    // wherever its centre lies.
    const double length = 2 * kBandHalfWidth * span, thickness = 2 * std::hypot(w, h);
    // A pixel beyond the band's edge by a pixel's reach gets none of it, however the GPU
    // rasterises and filters the strip.
    constexpr double kReach = 2;
    const bool lit =
        centre + length / 2 >= per.first - kReach && centre - length / 2 <= per.last + kReach;
    // The first picture waits for no more than the shape; the textures follow in the next one.
    if ((lit || !fresh) && !makeTextures(per)) return nullptr;
    if (!lit) return nullptr;
    if (software_) {
        paint(per, centre, length / 2, c, s);
        return per.scratch.get();
    }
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
    // The order matters: the band replaces the black ground first, then the mask multiplies it,
    // leaving black where the image is transparent.
    SDL_RenderCopyExF(renderer_, band_.get(), nullptr, &strip, kSlantDegrees, &middle,
                      SDL_FLIP_NONE);
    SDL_RenderCopy(renderer_, per.mask.get(), nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, previous);
    // Set after the target, because SDL applies a clip to the current target; null turns clipping
    // off again.
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    return per.scratch.get();
}

}  // namespace aircup::sdl
