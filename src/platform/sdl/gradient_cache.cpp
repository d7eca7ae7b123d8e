#include "platform/sdl/gradient_cache.hpp"

#include <algorithm>
#include <cmath>

#include "engine/pixmap.hpp"
#include "platform/sdl/draw_list.hpp"
#include "platform/sdl/texture_upload.hpp"

namespace aircup::sdl {

namespace {

// Texels sample the blend at their centres, so the linear stretch reproduces it exactly but for
// half a texel along the edges.
constexpr int kTexels = 64;
constexpr std::size_t kMaxSmall = 64;

std::string keyOf(const Corners& colors, Uint8 alpha) {
    std::string key;
    for (const Color& c : colors)
        key += {char(c.r), char(c.g), char(c.b), char(c.a)};
    key.push_back(char(alpha));
    return key;
}

Uint8 opacity(double alpha) {
    return Uint8(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
}

// The blend sampled at each pixel's centre: w x h pixels, `pitch` bytes a row, as ARGB words.
bool fill(Uint32* pixels, int pitch, int w, int h, const Corners& c, Uint8 alpha) {
    bool opaque = true;
    for (int j = 0; j < h; ++j) {
        const float v = (j + 0.5f) / h;
        float left[4], step[4];
        for (int k = 0; k < 4; ++k) {
            auto channel = [&](const Color& col) {
                const Uint8 ch[4] = {col.a, col.r, col.g, col.b};
                return float(ch[k]);
            };
            left[k] = channel(c[0]) + (channel(c[3]) - channel(c[0])) * v;
            const float right = channel(c[1]) + (channel(c[2]) - channel(c[1])) * v;
            step[k] = (right - left[k]) / w;
        }
        Uint32* row = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(pixels) + j * pitch);
        // Channels stay within 0..255, so adding a half and cutting the fraction rounds them.
        const float scale = alpha / 255.0f;
        for (int i = 0; i < w; ++i) {
            const float u = i + 0.5f;
            const auto a = Uint32(scale * (left[0] + step[0] * u) + 0.5f);
            opaque = opaque && a == 255;
            row[i] = a << 24 | Uint32(left[1] + step[1] * u + 0.5f) << 16 |
                     Uint32(left[2] + step[2] * u + 0.5f) << 8 |
                     Uint32(left[3] + step[3] * u + 0.5f);
        }
    }
    return opaque;
}

}  // namespace

Blend cornerBlend(const Corners& c, double u, double v) {
    const double w[4] = {(1 - u) * (1 - v), u * (1 - v), u * v, (1 - u) * v};
    Blend k;
    for (int i = 0; i < 4; ++i) {
        k.r += w[i] * c[i].r;
        k.g += w[i] * c[i].g;
        k.b += w[i] * c[i].b;
        k.a += w[i] * c[i].a;
    }
    return k;
}

Color Blend::rounded() const {
    return {Uint8(std::lround(r)), Uint8(std::lround(g)), Uint8(std::lround(b)),
            Uint8(std::lround(a))};
}

const GradientCache::Entry* GradientCache::texture(const Corners& colors, double opaqueness) {
    const Uint8 alpha = opacity(opaqueness);
    const std::string key = keyOf(colors, alpha);
    if (auto it = small_.find(key); it != small_.end()) return &it->second;
    if (small_.size() >= kMaxSmall) {
        for (auto& [k, e] : small_)
            retired_.push_back(std::move(e.texture));
        small_.clear();
    }
    Pixmap p(kTexels, kTexels);
    bool opaque = true;
    for (int j = 0; j < kTexels; ++j) {
        const double v = (j + 0.5) / kTexels;
        for (int i = 0; i < kTexels; ++i) {
            const double u = (i + 0.5) / kTexels;
            Color c = cornerBlend(colors, u, v).rounded();
            c.a = Uint8(std::lround(alpha * c.a / 255.0));
            opaque = opaque && c.a == 255;
            p.set(i, j, c);
        }
    }
    Entry e{uploadTexture(renderer_, p), opaque, ContentKey().add("gradient").add(key).value()};
    if (!e.texture) return nullptr;
    return &small_.emplace(key, std::move(e)).first->second;
}

const GradientCache::Entry* GradientCache::sized(const Corners& colors, double opaqueness, int w,
                                                 int h) {
    const Uint8 alpha = opacity(opaqueness);
    const std::string key = keyOf(colors, alpha) + std::to_string(w) + "x" + std::to_string(h);
    if (auto it = sized_.find(key); it != sized_.end()) {
        it->second.used = true;
        return &it->second;
    }
    Texture t(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h));
    void* pixels = nullptr;
    int pitch = 0;
    if (!t || SDL_LockTexture(t.get(), nullptr, &pixels, &pitch) != 0) return nullptr;
    const bool opaque = fill(static_cast<Uint32*>(pixels), pitch, w, h, colors, alpha);
    SDL_UnlockTexture(t.get());
    Entry e{std::move(t), opaque, ContentKey().add("gradient").add(keyOf(colors, alpha)).value()};
    return &sized_.emplace(key, std::move(e)).first->second;
}

void GradientCache::dropSized() {
    for (auto& [key, e] : sized_)
        retired_.push_back(std::move(e.texture));
    sized_.clear();
}

void GradientCache::endFrame() {
    // Not in the frame just drawn, so not in the frame on show: it can go at once.
    for (auto it = sized_.begin(); it != sized_.end();) {
        if (!it->second.used) {
            it = sized_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace aircup::sdl
