/*
 * Turns surfaces and pixmaps into textures with linear scaling. A pixmap given to uploadTexture()
 * is wrapped as a surface and passed to the surface overload, which brings it to ARGB8888 and
 * picks a path by isSoftware(): a locked streaming texture filled row by row, or SDL's own upload.
 * uploadImage() goes without surfaces and writes into a locked texture itself, choosing colours
 * for transparent pixels on the way. Failures come back as a null texture.
 */
#include "platform/sdl/texture_upload.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace aircup::sdl {

// A failed query counts as not software, which sends uploadTexture() down SDL's own path.
bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

Texture uploadTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!surface) return nullptr;
    // Owns the converted copy until the return, since `surface` may point into it; the caller's
    // surface is not freed here.
    Surface converted;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) return nullptr;
        surface = converted.get();
    }
    Texture t;
    if (isSoftware(renderer)) {
        // In software a streaming texture is the same surface as a static one, but its pixels
        // can be read: the game then blends it itself, copying its opaque runs (a text's
        // strokes) where SDL would blend every pixel.
        t.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  surface->w, surface->h));
        void* locked = nullptr;
        int pitch = 0;
        if (!t || SDL_LockTexture(t.get(), nullptr, &locked, &pitch) != 0) return nullptr;
        const bool mustLock = SDL_MUSTLOCK(surface);
        if (mustLock && SDL_LockSurface(surface) != 0) {
            SDL_UnlockTexture(t.get());
            return nullptr;
        }
        // Row by row, because the two pitches may differ: only the w * 4 bytes of pixels are
        // copied, not the padding after them.
        for (int y = 0; y < surface->h; ++y)
            std::memcpy(
                static_cast<Uint8*>(locked) + std::ptrdiff_t(y) * pitch,
                static_cast<const Uint8*>(surface->pixels) + std::ptrdiff_t(y) * surface->pitch,
                std::size_t(surface->w) * 4);
        if (mustLock) SDL_UnlockSurface(surface);
        SDL_UnlockTexture(t.get());
        SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    } else {
        t.reset(SDL_CreateTextureFromSurface(renderer, surface));
    }
    if (t) SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    return t;
}

Texture uploadTexture(SDL_Renderer* renderer, const Pixmap& pixels) {
    if (pixels.empty()) return nullptr;
    // The pixmap's bytes are R, G, B, A whatever the machine's byte order.
    Surface s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()),
                                                 pixels.width(), pixels.height(), 32,
                                                 pixels.pitch(), SDL_PIXELFORMAT_RGBA32));
    // RGBA32 differs from ARGB8888 in either byte order, so the pixels are always converted; a
    // failed wrap arrives there as null and returns null.
    return uploadTexture(renderer, s.get());
}

Texture uploadImage(SDL_Renderer* renderer, const Pixmap& pixels, bool* opaque) {
    *opaque = false;
    if (pixels.empty()) return nullptr;
    const int w = pixels.width(), h = pixels.height(), pitch = pixels.pitch();
    Texture t(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h));
    void* locked = nullptr;
    int lockedPitch = 0;
    if (!t || SDL_LockTexture(t.get(), nullptr, &locked, &lockedPitch) != 0) return nullptr;
    const std::uint8_t* in = pixels.data();
    const auto alpha = [&](int x, int y) { return in[y * pitch + x * 4 + 3]; };
    // Most transparent pixels have no shown pixel about them to take a colour from: a look down
    // each column of the three rows about the row finds those at once.
    std::vector<std::uint8_t> columnShows(std::size_t(w) + 2, 0);
    bool solid = true;
    for (int y = 0; y < h; ++y) {
        // Clamped to the picture, so row 0 looks at rows 0 and 1 only.
        const int above = std::max(0, y - 1), below = std::min(h - 1, y + 1);
        for (int x = 0; x < w; ++x)
            columnShows[std::size_t(x) + 1] =
                (alpha(x, above) | alpha(x, y) | alpha(x, below)) != 0;
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(locked) + y * lockedPitch);
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* c = in + y * pitch + x * 4;
            if (c[3] != 0) {
                solid = solid && c[3] == 255;
                out[x] = Uint32(c[3]) << 24 | Uint32(c[0]) << 16 | Uint32(c[1]) << 8 | c[2];
                continue;
            }
            solid = false;
            const std::size_t i = std::size_t(x) + 1;
            // Entry x + 1 stands for column x, and the spare entry at each end stays 0, so the
            // first and last columns need no bounds test.
            if (!columnShows[i - 1] && !columnShows[i] && !columnShows[i + 1]) {
                out[x] = 0;
                continue;
            }
            // At least one neighbour is visible here. Means are read from the source, not from
            // `out`, so filled-in colours do not spread further, and they round down: reds of 200
            // and 101 give 301 / 2 = 150.
            int r = 0, g = 0, b = 0, n = 0;
            for (int ny = above; ny <= below; ++ny)
                for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
                    const std::uint8_t* o = in + ny * pitch + nx * 4;
                    if (o[3] == 0) continue;
                    r += o[0];
                    g += o[1];
                    b += o[2];
                    ++n;
                }
            out[x] = n ? Uint32(r / n) << 16 | Uint32(g / n) << 8 | Uint32(b / n) : 0;
        }
    }
    SDL_UnlockTexture(t.get());
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    *opaque = solid;
    return t;
}

}  // namespace aircup::sdl
