/*
 * Ties SDL and SDL_ttf objects to move-only unique_ptrs that call the matching release function,
 * skipped when the handle is empty.
 */
#pragma once

#include <memory>

#include <SDL.h>
#include <SDL_ttf.h>

namespace aircup::sdl {

// Owning handles for the SDL objects the platform keeps.
struct TextureDeleter {
    // Must run before the texture's renderer is destroyed, as that frees its textures too.
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct SurfaceDeleter {
    // Not for SDL_GetWindowSurface's result, which the window owns.
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct FontDeleter {
    // Must run before TTF_Quit.
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

using Texture = std::unique_ptr<SDL_Texture, TextureDeleter>;
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using RendererHandle = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using WindowHandle = std::unique_ptr<SDL_Window, WindowDeleter>;
using Font = std::unique_ptr<TTF_Font, FontDeleter>;

}  // namespace aircup::sdl
