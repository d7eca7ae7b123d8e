#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "platform/sdl/draw_list.hpp"
#include "platform/sdl/retired.hpp"

namespace aircup::sdl {

// Blended pictures copied into the software renderer's output by the game itself. SDL's blend
// looks at every pixel of a picture and branches on its alpha; a paddle is three quarters
// opaque, and its fully transparent corners are most of the rest. Here each row of a picture
// is kept as runs of opaque and of translucent pixels, found once while the picture is shown:
// an opaque run is one block copy and only the translucent ones are blended, with SDL's own
// arithmetic, so every pixel comes out as SDL would have made it. A picture copied without
// blending in the output's own format (the pitch) is copied a row at a time by the C library,
// where SDL's copy moves eight bytes at a time.
class SpriteBlitter {
  public:
    // Draws `op` into `out` within `clip` (output pixels) as SDL's software renderer would have
    // drawn it, and says so; false where it does not take that op (a tinted, faded, stretched
    // or turned copy, a texture it cannot read, an output of another format), which the caller
    // draws through SDL. Whatever SDL still has queued for `renderer` is drawn first.
    bool draw(SDL_Renderer* renderer, SDL_Surface* out, const DrawOp& op, const SDL_Rect& clip);
    // The largest rectangle of output pixels that `op`, drawn by draw(), leaves opaque whatever
    // lay under them (w = 0: none, or a picture too small for it to pay).
    SDL_Rect opaqueInside(SDL_Surface* out, const DrawOp& op);
    // Ends a frame: the runs of pictures it did not show go.
    void endFrame() {
        keepUsed(runs_);
        ++frame_;
    }
    void clear() { runs_.clear(); }

  private:
    struct Run {
        std::uint16_t x = 0, n = 0;
        bool opaque = false;
    };
    struct Runs {
        std::vector<Run> runs;
        std::vector<std::uint32_t> row;  // row y's runs are runs[row[y]] .. runs[row[y + 1]]
        SDL_Rect inside{0, 0, -1, -1};   // opaqueInside's, in the picture; h < 0: not found yet
        bool used = true;
        bool found = false;       // runs and row are filled in
        std::uint64_t since = 0;  // the frame the picture was first drawn in
    };
    // Whether draw() takes `op` into `out`, and where SDL puts it.
    static bool takes(SDL_Surface* out, const DrawOp& op, SDL_Rect* dst);
    // The picture's entry, its runs found unless `lazily` and it is new this frame.
    Runs& runsOf(const DrawOp& op, const Uint32* pixels, int pitch, int w, int h,
                 bool lazily = false);
    static SDL_Rect largestOpaque(const Runs& runs, int w, int h);

    std::unordered_map<std::uint64_t, Runs> runs_;
    std::uint64_t frame_ = 0;
};

}  // namespace aircup::sdl
