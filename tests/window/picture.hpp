#pragma once

// A screenshot as the tests read it, and the colour families the game's screens are made of.
// Screens are told apart by the share of a region's pixels in a family, never by exact bytes:
// renderers blend and round differently, and a picture that changes with the game's state
// (a pulsing badge, the carousel's nation) must still be recognised.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace aircup::shots {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// A rectangle in pixels, right and bottom exclusive.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

enum class Family {
    Sky,       // the menus' pale blue backdrop
    Green,     // grass, the green buttons
    Blue,      // the blue buttons and controls
    Veil,      // the tournament screen's deep blue hint veil
    Red,       // the red buttons, the lost notice
    Black,     // looseroom's ground
    Dark,      // the pitch's surround
    NotGreen,  // anything that is not grass (a paddle, the ball)
    White,     // a dialog's panel
    Focus,     // the keyboard focus's golden outline
};

const char* familyName(Family f);
bool inFamily(Rgb c, Family f);

class Picture {
  public:
    // A binary PPM (P6, 8 bits); nullopt when the file is not one.
    static std::optional<Picture> loadPpm(const std::filesystem::path& file);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(int x, int y) const;
    // The share (0..1) of the pixels of `box` (clipped to the picture) in the family.
    double share(Box box, Family f) const;
    // The share of the pixels of `box` that differ from `other`'s by more than `tolerance`
    // in some channel.
    double changed(const Picture& other, Box box, int tolerance = 24) const;

  private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> rgb_;
};

}  // namespace aircup::shots
