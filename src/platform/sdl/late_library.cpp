/*
 * Loads a library through SDL and looks up functions in it, copying SDL's error into why_ whenever
 * either step fails.
 */
#include "platform/sdl/late_library.hpp"

#include <SDL.h>

namespace aircup::sdl {

LateLibrary::LateLibrary(const char* soname) : handle_(SDL_LoadObject(soname)) {
    if (!handle_) why_ = SDL_GetError();
}

void* LateLibrary::address(const char* name) {
    if (!handle_) return nullptr;
    void* f = SDL_LoadFunction(handle_, name);
    if (!f) why_ = SDL_GetError();
    return f;
}

}  // namespace aircup::sdl
