#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/sdl/retired.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace aircup::sdl {

// Textures kept stretched to the pixel size they are shown at. The software renderer stretches
// a texture anew on every copy, and a stretch clipped to part of its rectangle samples the
// source a little differently from the whole one; a texture stretched once is copied
// pixel for pixel, whole or in part, as cheaply as an unscaled one. A size is kept only once
// two frames in a row show it: a picture that grows or shrinks from frame to frame (a ball
// coming onto the pitch, a nation sliding along the carousel) would otherwise cost a texture
// made, filled and freed again every frame, where one stretched copy costs far less.
class StretchCache {
  public:
    // What is let go of while the frame on show may still draw it is handed to `retired`.
    StretchCache(SDL_Renderer* renderer, Retired& retired)
        : renderer_(renderer), retired_(retired) {}

    // `source` (showing `content`) at w x h; null if that size is new since the last frame or it
    // cannot be made, and the caller stretches the source itself. The render target and clip
    // are left as they were.
    SDL_Texture* stretched(SDL_Texture* source, std::uint64_t content, int w, int h);
    // Ends a frame: what it did not show goes, so a screen's stretched backdrop leaves with it.
    void endFrame();
    void clear();
    // Textures come from `renderer` from now on (a device made again).
    void useDevice(SDL_Renderer* renderer) {
        entries_.clear();
        asked_.clear();
        askedBefore_.clear();
        renderer_ = renderer;
    }

  private:
    struct Entry {
        Texture texture;
        bool used = true;
    };
    SDL_Renderer* renderer_;
    Retired& retired_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    // Sizes asked for without a copy, in this frame and in the one before.
    std::unordered_set<std::uint64_t> asked_, askedBefore_;
};

}  // namespace aircup::sdl
