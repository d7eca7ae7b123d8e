#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/draw.hpp"
#include "platform/sdl/retired.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace aircup::sdl {

// The four-corner blend at (u, v) across a rectangle, each 0..1 from the top-left corner.
struct Blend {
    double r = 0, g = 0, b = 0, a = 0;
    Color rounded() const;
};
Blend cornerBlend(const Corners& c, double u, double v);

// Four-corner rectangles as textures: a small texture of the exact blend, stretched over the
// rectangle, gives the same picture in every renderer and is far cheaper than triangles in the
// software one. There the blend is made at the rectangle's own pixel size instead, which costs
// one pass over its pixels once, where a stretch would cost more on every copy; such a texture
// leaves with the first frame that does not show it.
class GradientCache {
  public:
    // Textures the cache lets go are handed to `retired`: a frame drawn later may still use them.
    GradientCache(SDL_Renderer* renderer, Retired& retired)
        : renderer_(renderer), retired_(retired) {}

    struct Entry {
        Texture texture;
        bool opaque = false;
        std::uint64_t content = 0;  // the same for the same blend
        bool used = true;
    };
    // The blend of `colors` at opacity `alpha`, to be stretched; null if it cannot be made.
    const Entry* texture(const Corners& colors, double alpha);
    // The same blend at w x h pixels.
    const Entry* sized(const Corners& colors, double alpha, int w, int h);
    // Ends a frame: the sized blends it did not show go.
    void endFrame();
    void dropTextures() {
        small_.clear();
        sized_.clear();
    }
    // Textures come from `renderer` from now on (a device made again).
    void useDevice(SDL_Renderer* renderer) {
        dropTextures();
        renderer_ = renderer;
    }
    // The sized blends go (to `retired`): a screen's backdrop leaves with the screen.
    void dropSized();

  private:
    SDL_Renderer* renderer_;
    Retired& retired_;
    std::map<std::string, Entry> small_;
    std::map<std::string, Entry> sized_;
};

}  // namespace aircup::sdl
