#include "platform/sdl/gradient_cache.hpp"

#include <algorithm>
#include <cmath>

#include "engine/pixmap.hpp"
#include "platform/sdl/texture_upload.hpp"

namespace aircup::sdl {

namespace {

// Texels sample the blend at their centres, so the linear stretch reproduces it exactly but for
// half a texel along the edges.
constexpr int kTexels = 64;
constexpr std::size_t kMaxSmall = 64;
// Large ones cost a full picture each: only a few are kept, and only for large areas.
constexpr std::size_t kMaxLarge = 4;
constexpr int kLargeArea = 256 * 256;

std::string keyOf(const Corners& colors, Uint8 alpha) {
    std::string key;
    for (const Color& c : colors)
        key += {char(c.r), char(c.g), char(c.b), char(c.a)};
    key.push_back(char(alpha));
    return key;
}

}  // namespace

const GradientCache::Entry* GradientCache::smallTexture(const Corners& colors, Uint8 alpha) {
    const std::string key = keyOf(colors, alpha);
    if (auto it = small_.find(key); it != small_.end()) return &it->second;
    if (small_.size() >= kMaxSmall) small_.clear();
    Pixmap p(kTexels, kTexels);
    bool opaque = true;
    for (int j = 0; j < kTexels; ++j) {
        const double v = (j + 0.5) / kTexels;
        for (int i = 0; i < kTexels; ++i) {
            const double u = (i + 0.5) / kTexels;
            const double w[4] = {(1 - u) * (1 - v), u * (1 - v), u * v, (1 - u) * v};
            double c[4] = {0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                c[0] += w[k] * colors[k].r;
                c[1] += w[k] * colors[k].g;
                c[2] += w[k] * colors[k].b;
                c[3] += w[k] * colors[k].a;
            }
            const Uint8 a = Uint8(std::lround(alpha * c[3] / 255));
            opaque = opaque && a == 255;
            p.set(
                i, j,
                {Uint8(std::lround(c[0])), Uint8(std::lround(c[1])), Uint8(std::lround(c[2])), a});
        }
    }
    Entry e{uploadTexture(renderer_, p), opaque};
    if (!e.texture) return nullptr;
    SDL_SetTextureBlendMode(e.texture.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return &small_.emplace(key, std::move(e)).first->second;
}

const GradientCache::Entry* GradientCache::largeTexture(const Entry& small, const std::string& key,
                                                        int w, int h) {
    if (auto it = large_.find(key); it != large_.end()) return &it->second;
    if (large_.size() >= kMaxLarge) large_.clear();
    Entry e{Texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      w, h)),
            small.opaque};
    if (!e.texture) return nullptr;
    // Drawn into its own texture, then the caller's target and clip come back.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderGetClipRect(renderer_, &clip);
    SDL_SetRenderTarget(renderer_, e.texture.get());
    SDL_SetTextureBlendMode(small.texture.get(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, small.texture.get(), nullptr, nullptr);
    SDL_SetTextureBlendMode(small.texture.get(),
                            small.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, previous);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    SDL_SetTextureBlendMode(e.texture.get(), e.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return &large_.emplace(key, std::move(e)).first->second;
}

void GradientCache::draw(const SDL_FRect& area, const Corners& colors, double alpha) {
    const Uint8 a = Uint8(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    const Entry* small = smallTexture(colors, a);
    if (!small) return;
    const int w = int(std::lround(area.w)), h = int(std::lround(area.h));
    if (software_ && w * h >= kLargeArea) {
        const std::string key = keyOf(colors, a) + std::to_string(w) + "x" + std::to_string(h);
        if (const Entry* large = largeTexture(*small, key, w, h)) {
            const SDL_Rect at{int(std::lround(area.x)), int(std::lround(area.y)), w, h};
            SDL_RenderCopy(renderer_, large->texture.get(), nullptr, &at);
            return;
        }
    }
    SDL_RenderCopyF(renderer_, small->texture.get(), nullptr, &area);
}

}  // namespace aircup::sdl
