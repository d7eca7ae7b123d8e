#pragma once

#include "engine/pixmap.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace aircup::sdl {

// Textures are kept in the frame's own pixel format (ARGB8888): the software renderer's blits
// between equal formats take fast paths that a conversion on every draw would lose.
Texture uploadTexture(SDL_Renderer* renderer, const Pixmap& pixels);
Texture uploadTexture(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace aircup::sdl
