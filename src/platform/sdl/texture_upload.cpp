#include "platform/sdl/texture_upload.hpp"

namespace aircup::sdl {

Texture uploadTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!surface) return nullptr;
    Surface converted;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) return nullptr;
        surface = converted.get();
    }
    Texture t(SDL_CreateTextureFromSurface(renderer, surface));
    if (t) SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    return t;
}

Texture uploadTexture(SDL_Renderer* renderer, const Pixmap& pixels) {
    if (pixels.empty()) return nullptr;
    // The pixmap's bytes are R, G, B, A whatever the machine's byte order.
    Surface s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()),
                                                 pixels.width(), pixels.height(), 32,
                                                 pixels.pitch(), SDL_PIXELFORMAT_RGBA32));
    return uploadTexture(renderer, s.get());
}

}  // namespace aircup::sdl
