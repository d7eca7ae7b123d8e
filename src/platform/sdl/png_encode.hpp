#pragma once

#include <string>

#include <SDL.h>

namespace aircup::sdl {

// The surface as PNG bytes in memory, so the file is written only once the picture is whole.
// False with the reason when it cannot be encoded.
bool encodePng(SDL_Surface* surface, std::string* bytes, std::string* error);

}  // namespace aircup::sdl
