/*
 * Hands out canvas ids without any pixels behind them, and saves a black picture of the display's
 * size.
 */
#include "platform/headless/null_renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

namespace aircup {

CanvasId NullRenderer::createCanvas(int width, int height) {
    if (width <= 0 || height <= 0) return kNoCanvas;
    // Ids only count up, so a released one is not given out again.
    canvases_.insert(next_);
    return next_++;
}

bool NullRenderer::savePng(const std::string& path, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (!drawn_) return fail("no frame has been drawn yet");
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(display_.x),
                                       static_cast<int>(display_.y), 32, SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    if (!surface) return fail(SDL_GetError());
    // A new surface starts with alpha 0; the fill makes the black opaque.
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 255));
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) return fail(IMG_GetError());
    return true;
}

}  // namespace aircup
