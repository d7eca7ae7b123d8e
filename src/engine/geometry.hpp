/*
 * Plain value types for points, rectangles and 8-bit colours; they hold no shared state and check
 * nothing, so a Rect whose right is less than its left simply reports a negative width.
 */
#pragma once

#include <cstdint>

namespace aircup {

struct Vec2 {
    double x = 0;
    double y = 0;
};

// Axis-aligned rectangle, y growing downward.
struct Rect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    double width() const { return right - left; }
    double height() const { return bottom - top; }
    // All four edges count as inside, so rectangles that share a border both contain its points.
    bool contains(Vec2 p) const {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
    bool intersects(const Rect& o) const {
        return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
    }
};

struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    // 0xRRGGBB, the way the game's colours are written.
    static constexpr Color hex(std::uint32_t rgb) {
        // Each cast keeps the low 8 bits: 0x123456 gives 0x12, 0x34, 0x56.
        return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                static_cast<std::uint8_t>(rgb), 255};
    }
    friend constexpr bool operator==(Color, Color) = default;
};

inline constexpr Color kWhite = Color::hex(0xFFFFFF);
inline constexpr Color kBlack = Color::hex(0x000000);

}  // namespace aircup
