#pragma once

#include <cstdint>
#include <vector>

#include "engine/geometry.hpp"

namespace aircup {

// An RGBA image in memory, bytes in R, G, B, A order, rows top to bottom.
class Pixmap {
  public:
    Pixmap() = default;
    Pixmap(int width, int height, Color fill = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    Color at(int x, int y) const;
    void set(int x, int y, Color c);
    // Source-over blend of c onto the pixel, with c.a scaled by coverage (0..1).
    void blend(int x, int y, Color c, double coverage = 1.0);

    const std::uint8_t* data() const { return bytes_.data(); }
    std::uint8_t* data() { return bytes_.data(); }
    int pitch() const { return width_ * 4; }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace aircup
