#pragma once

#include <string>

#include <SDL.h>

namespace aircup::sdl {

// Whether the only OpenGL a window can have draws on the CPU (a rasteriser such as llvmpipe,
// softpipe or swrast). A 2D picture then costs less through SDL's own software renderer, which
// draws straight into the window's surface and sends only what changed. Judged without making
// an OpenGL context: that would load the driver, costing tens of MiB and milliseconds.
struct GlKind {
    bool cpuOnly = false;
    std::string why;  // a few words for a verbose run
};
GlKind judgeOpenGl(SDL_Window* window);

}  // namespace aircup::sdl
