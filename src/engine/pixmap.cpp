/*
 * Fills a new image with one colour and blends single pixels over it in straight, not
 * premultiplied, alpha.
 */
#include "engine/pixmap.hpp"

#include <algorithm>

namespace aircup {

// The buffer is sized from the clamped members, so a negative side gives an empty image.
Pixmap::Pixmap(int width, int height, Color fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      bytes_(static_cast<std::size_t>(width_) * height_ * 4) {
    for (std::size_t i = 0; i < bytes_.size(); i += 4) {
        bytes_[i] = fill.r;
        bytes_[i + 1] = fill.g;
        bytes_[i + 2] = fill.b;
        bytes_[i + 3] = fill.a;
    }
}

void Pixmap::blend(int x, int y, Color c, double coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const double sa = std::clamp(coverage, 0.0, 1.0) * c.a / 255.0;
    if (sa <= 0) return;
    std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    const double da = p[3] / 255.0;
    // Above zero here because sa is, so mix can divide by it.
    const double oa = sa + da * (1 - sa);
    auto mix = [&](std::uint8_t s, std::uint8_t d) {
        // White at half coverage over opaque black gives 127.5 + 0.5, stored as 128.
        return static_cast<std::uint8_t>((s * sa + d * da * (1 - sa)) / oa + 0.5);
    };
    p[0] = mix(c.r, p[0]);
    p[1] = mix(c.g, p[1]);
    p[2] = mix(c.b, p[2]);
    p[3] = static_cast<std::uint8_t>(oa * 255 + 0.5);
}

}  // namespace aircup
