/*
 * Builds textures of a four-corner colour blend and keeps them in two maps keyed by colours and
 * opacity. texture() computes a small square texel by texel through cornerBlend(), while sized()
 * locks a streaming texture of the wanted size, lets fill() write it and adds that size to the
 * key. A hit returns the stored entry; a miss makes one, or returns null if the texture fails. The
 * small map is let go as a whole when full, and the sized one is trimmed at the end of each frame.
 */
#include "platform/sdl/gradient_cache.hpp"

#include <algorithm>
#include <array>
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

// Four bytes for each of four colours and one for the opacity: 17 bytes, of which some may be
// zero, so the key is not text.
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
// Each row runs linearly from its left to its right colour, in 16.16 fixed point; a blend that
// only changes downwards (a backdrop's) fills whole rows with one colour.
void fill(Uint32* pixels, int pitch, int w, int h, const Corners& c, Uint8 alpha) {
    // Alpha comes first, with the opacity already multiplied in, because word() packs the channels
    // in this order.
    auto channels = [alpha](const Color& col) {
        return std::array<double, 4>{col.a * alpha / 255.0, double(col.r), double(col.g),
                                     double(col.b)};
    };
    const auto tl = channels(c[0]), tr = channels(c[1]), br = channels(c[2]), bl = channels(c[3]);
    const bool rowsEven = c[0] == c[1] && c[3] == c[2];
    for (int j = 0; j < h; ++j) {
        const double v = (j + 0.5) / h;
        // The pitch counts bytes and may be larger than w * 4, so rows are stepped through a byte
        // pointer.
        Uint32* row = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(pixels) + j * pitch);
        std::int32_t at[4], step[4];
        for (int k = 0; k < 4; ++k) {
            const double left = tl[k] + (bl[k] - tl[k]) * v;
            const double right = tr[k] + (br[k] - tr[k]) * v;
            // The change per pixel. From 0 to 100 over 4 pixels d is 25; the first value is 0 +
            // 12.5 + 0.5 = 13, and the steps then give 38, 63 and 88.
            const double d = (right - left) / w;
            // Sampled at the first pixel's centre, plus a half for rounding.
            at[k] = std::int32_t((left + d * 0.5 + 0.5) * 65536);
            step[k] = std::int32_t(d * 65536);
        }
        auto word = [&] {
            return Uint32(at[0] >> 16) << 24 | Uint32(at[1] >> 16) << 16 |
                   Uint32(at[2] >> 16) << 8 | Uint32(at[3] >> 16);
        };
        if (rowsEven) {
            std::fill(row, row + w, word());
            continue;
        }
        for (int i = 0; i < w; ++i) {
            row[i] = word();
            for (int k = 0; k < 4; ++k)
                at[k] += step[k];
        }
    }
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
    // This can let every small entry go, so a pointer returned earlier must not be kept across
    // calls.
    if (small_.size() >= kMaxSmall) retireAll(small_, retired_);
    Pixmap p(kTexels, kTexels);
    bool opaque = true;
    for (int j = 0; j < kTexels; ++j) {
        const double v = (j + 0.5) / kTexels;
        for (int i = 0; i < kTexels; ++i) {
            const double u = (i + 0.5) / kTexels;
            Color c = cornerBlend(colors, u, v).rounded();
            // Opacity scales the blend's own alpha: 128 on an alpha of 200 gives 100.39, stored as
            // 100.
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
        // Keeps the entry through the next endFrame(); a new entry starts out marked as used.
        it->second.used = true;
        return &it->second;
    }
    Texture t(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h));
    void* pixels = nullptr;
    int pitch = 0;
    if (!t || SDL_LockTexture(t.get(), nullptr, &pixels, &pitch) != 0) return nullptr;
    // A locked streaming texture does not promise its old pixels, so each one has to be written
    // before the unlock.
    fill(static_cast<Uint32*>(pixels), pitch, w, h, colors, alpha);
    // The blend's opacity lies between its corners'.
    bool opaque = alpha == 255;
    for (const Color& c : colors)
        opaque = opaque && c.a == 255;
    SDL_UnlockTexture(t.get());
    // The size is left out of the content key, so the same blend has the same content here as in
    // texture().
    Entry e{std::move(t), opaque, ContentKey().add("gradient").add(keyOf(colors, alpha)).value()};
    return &sized_.emplace(key, std::move(e)).first->second;
}

void GradientCache::dropSized() {
    retireAll(sized_, retired_);
}

void GradientCache::endFrame() {
    keepUsed(sized_);
}

}  // namespace aircup::sdl
