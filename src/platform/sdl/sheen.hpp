#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "engine/assets.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace aircup::sdl {

// The gloss effect without shaders: per image, a few highlight textures of a bright diagonal band
// at successive places, masked by the image's own alpha, drawn additively over the image.
// They are made lazily, one phase at a time, the first time that phase is shown.
class Sheen {
  public:
    static constexpr int kPhases = 24;

    explicit Sheen(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The highlight for `phase` (0..1, wrapping) over `image`; null if it cannot be made.
    SDL_Texture* highlight(std::string_view name, const ImageAsset& image, double phase);
    void dropTextures() { byImage_.clear(); }

    // The band's strength at a point of the image (u, v in 0..1) for a phase index; for tests.
    static double strength(double u, double v, int phase);

  private:
    SDL_Renderer* renderer_;
    std::map<std::string, std::array<Texture, kPhases>, std::less<>> byImage_;
};

}  // namespace aircup::sdl
