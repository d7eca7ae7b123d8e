#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "assets/raster.hpp"
#include "engine/assets.hpp"

namespace aircup::art {

// Pixels across `units` at `scale` pixels per unit.
inline int pixelsFor(double units, double scale) {
    return static_cast<int>(std::lround(units * scale));
}

// A picture w x h units large drawn at k pixels per unit. The art is written in units and the
// sheet turns its shapes into its own pixels, so one maker draws for a screen at its own size
// and for a phone's dense display alike. At k = 1 a unit is a pixel and nothing is converted.
struct Sheet {
    Sheet(int width, int height, double scale = 1)
        : k(scale), w(width), h(height), px(pixelsFor(width, scale), pixelsFor(height, scale)) {}

    double k;
    int w, h;  // units
    Pixmap px;

    Vec2 at(Vec2 u) const { return k == 1 ? u : Vec2{u.x * k, u.y * k}; }
    double len(double u) const { return u * k; }
    Rect rect(Rect r) const { return {r.left * k, r.top * k, r.right * k, r.bottom * k}; }
    Contour shape(Contour c) const;
    // The unit under the centre of pixel x (or y).
    double unit(int pixel) const { return (pixel + 0.5) / k; }
};

// Shapes given in the sheet's units, as masks of its pixels.
Mask fill(const Sheet& s, const std::vector<Contour>& contours);
Mask fill(const Sheet& s, const Contour& contour);
Mask disc(const Sheet& s, Vec2 c, double r);
Mask ring(const Sheet& s, Vec2 c, double outer, double inner);
Mask box(const Sheet& s, Rect r);
Mask strokes(const Sheet& s, const std::vector<Vec2>& segments, double halfWidth);

inline void paint(Sheet& s, const Mask& m, Color c) {
    paint(s.px, m, c);
}
inline void paintVertical(Sheet& s, const Mask& m, Color top, Color bottom) {
    paintVertical(s.px, m, top, bottom);
}
inline void fillRect(Sheet& s, Rect r, Color c) {
    fillRect(s.px, s.rect(r), c);
}
inline void fillDisc(Sheet& s, Vec2 c, double r, Color col) {
    fillDisc(s.px, s.at(c), s.len(r), col);
}
inline void fillRing(Sheet& s, Vec2 c, double outer, double inner, Color col) {
    fillRing(s.px, s.at(c), s.len(outer), s.len(inner), col);
}
inline void fillContour(Sheet& s, const Contour& contour, Color c) {
    paint(s, fill(s, contour), c);
}

// The sheet as an image centred on its middle, or with its origin at a point, in units.
inline ImageAsset centred(Sheet s) {
    const Vec2 size{double(s.w), double(s.h)};
    return {std::move(s.px), {size.x / 2, size.y / 2}, size};
}
inline ImageAsset anchored(Sheet s, Vec2 origin) {
    return {std::move(s.px), origin, {double(s.w), double(s.h)}};
}

}  // namespace aircup::art
