#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.hpp"
#include "platform/sdl/retired.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace aircup::sdl {

// The gloss effect without shaders. Per image a mask (its alpha as grey) and a scratch texture
// of its size; each draw paints a soft slanted band into the scratch at the phase's place and
// multiplies it by the mask, and the caller adds the scratch over the image. The band moves
// smoothly with the phase and never shows outside the image's own shape. A GPU turns and
// multiplies textures; in software, where turning a texture costs a copy of it, the band is
// computed into the scratch pixel by pixel.
class Sheen {
  public:
    // What is let go of while the frame on show may still draw it is handed to `retired`.
    Sheen(SDL_Renderer* renderer, bool software, Retired& retired)
        : renderer_(renderer), software_(software), retired_(retired) {}

    // The highlight for `phase` (0..1: the band comes in at the top-left corner and leaves at the
    // bottom-right one), to be drawn additively like the image. The render target and clip are
    // left as they were. Null if it cannot be made, and null while the band lights none of the
    // image's shape: adding black would change no pixel, and a GPU is spared switching its
    // render target, which stalls it (a page's first picture waited 0.1 s for that on a slow
    // phone, while the band was still outside the trophy). `assets` gives the image's pixels at
    // `scale` (the one its own texture has), the first time, for its shape.
    SDL_Texture* highlight(std::string_view name, const ImageAsset& image,
                           const AssetRegistry& assets, double phase, double scale = 1);
    void dropTextures() {
        images_.clear();
        band_.reset();
    }
    // Textures come from `renderer` from now on (a device made again).
    void useDevice(SDL_Renderer* renderer) {
        dropTextures();
        renderer_ = renderer;
    }

  private:
    struct PerImage {
        Texture mask;
        Texture scratch;
        std::vector<std::uint8_t> shape;  // the image's alpha, row by row
        int width = 0, height = 0;
        double scale = 1;
        // Where the shape's pixels lie across the band: a band outside [first, last] lights none.
        double first = 0, last = -1;
    };
    bool makeBand();
    // The textures the band is drawn through, made when the band first lights the shape.
    bool makeTextures(PerImage& per);
    // Software: the band across `centre` (along (c, s), `half` wide) times the shape.
    void paint(PerImage& per, double centre, double half, double c, double s);

    SDL_Renderer* renderer_;
    bool software_;
    Retired& retired_;
    Texture band_;
    std::map<std::string, PerImage, std::less<>> images_;
};

}  // namespace aircup::sdl
