#pragma once

#include "engine/pixmap.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace aircup::sdl {

// SDL's software renderer: its textures are surfaces in memory, which the game may read.
bool isSoftware(SDL_Renderer* renderer);

// Textures are kept in the frame's own pixel format (ARGB8888): the software renderer's blits
// between equal formats take fast paths that a conversion on every draw would lose.
Texture uploadTexture(SDL_Renderer* renderer, const Pixmap& pixels);
Texture uploadTexture(SDL_Renderer* renderer, SDL_Surface* surface);
// An image for drawing at any scale: its fully transparent pixels take the mean colour of their
// visible neighbours (alpha staying 0), so linear filtering shows no dark fringe from
// "transparent black". Converted as it is written into the texture, in one pass. `opaque` tells
// whether every pixel is fully opaque.
Texture uploadImage(SDL_Renderer* renderer, const Pixmap& pixels, bool* opaque);

}  // namespace aircup::sdl
