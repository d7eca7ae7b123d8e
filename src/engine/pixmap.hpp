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

    // Outside the image, at() reads transparent black and set() does nothing. Inline: the
    // art is drawn pixel by pixel through these.
    Color at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
        const std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    void set(int x, int y, Color c) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }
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
