#pragma once

#include <map>
#include <string>

#include "engine/draw.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace aircup::sdl {

// Four-corner rectangles as textures: a small texture of the exact blend, stretched over the
// rectangle, gives the same picture in every renderer and is far cheaper than triangles in the
// software one. There a large rectangle (a screen's backdrop) is also kept stretched at its
// pixel size, so later frames copy it instead of stretching it again.
class GradientCache {
  public:
    GradientCache(SDL_Renderer* renderer, bool software)
        : renderer_(renderer), software_(software) {}

    void draw(const SDL_FRect& area, const Corners& colors, double alpha);
    void dropTextures() {
        small_.clear();
        large_.clear();
    }

  private:
    struct Entry {
        Texture texture;
        bool opaque = false;
    };
    const Entry* smallTexture(const Corners& colors, Uint8 alpha);
    const Entry* largeTexture(const Entry& small, const std::string& key, int w, int h);

    SDL_Renderer* renderer_;
    bool software_;
    std::map<std::string, Entry> small_;
    std::map<std::string, Entry> large_;
};

}  // namespace aircup::sdl
