#pragma once

#include <cstdint>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/pixmap.hpp"

namespace aircup::art {

// Coverage (0..1) of a shape over a pixel rectangle of the target; zero outside that rectangle.
// Every shape is rasterised to a mask first, so masks can be combined (clip, cut out) before
// they are painted.
struct Mask {
    int x0 = 0, y0 = 0, w = 0, h = 0;
    std::vector<float> a;

    float at(int x, int y) const {
        x -= x0;
        y -= y0;
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        return a[static_cast<std::size_t>(y) * w + x];
    }
    float& ref(int x, int y) { return a[static_cast<std::size_t>(y - y0) * w + (x - x0)]; }
    bool empty() const { return w <= 0 || h <= 0; }
};

using Contour = std::vector<Vec2>;

// Area-accumulating scanline fill: exact coverage along edges; the union of any number of
// closed contours, whichever way they wind. Holes are cut with subtract().
Mask fill(const std::vector<Contour>& contours, int width, int height);
Mask fill(const Contour& contour, int width, int height);
// Analytic discs and rings: cheaper and rounder than polygons for the many circles of the art.
Mask disc(Vec2 c, double r, int width, int height);
Mask ring(Vec2 c, double outer, double inner, int width, int height);
// Axis-aligned rectangle with fractional edges.
Mask box(Rect r, int width, int height);
// Round-capped strokes along line segments (pairs of points), all of one half width.
Mask strokes(const std::vector<Vec2>& segments, double halfWidth, int width, int height);

void intersect(Mask& m, const Mask& clip);
void subtract(Mask& m, const Mask& cut);
// The union of a and b (coverage max).
void unite(Mask& a, const Mask& b);

// Source-over of c at coverage `cov` onto one RGBA pixel; the same result as Pixmap::blend, in
// float arithmetic with the common opaque cases short-cut, since art building blends millions.
inline void blendPixel(std::uint8_t* d, Color c, float cov) {
    const float sa = cov * c.a * (1.0f / 255);
    if (sa <= 0) return;
    if (sa >= 0.998f) {
        d[0] = c.r;
        d[1] = c.g;
        d[2] = c.b;
        d[3] = 255;
        return;
    }
    if (d[3] == 255) {
        d[0] = static_cast<std::uint8_t>(d[0] + (c.r - d[0]) * sa + 0.5f);
        d[1] = static_cast<std::uint8_t>(d[1] + (c.g - d[1]) * sa + 0.5f);
        d[2] = static_cast<std::uint8_t>(d[2] + (c.b - d[2]) * sa + 0.5f);
        return;
    }
    const float da = d[3] * (1.0f / 255);
    const float oa = sa + da * (1 - sa);
    const float k = da * (1 - sa);
    const float inv = 1 / oa;
    d[0] = static_cast<std::uint8_t>((c.r * sa + d[0] * k) * inv + 0.5f);
    d[1] = static_cast<std::uint8_t>((c.g * sa + d[1] * k) * inv + 0.5f);
    d[2] = static_cast<std::uint8_t>((c.b * sa + d[2] * k) * inv + 0.5f);
    d[3] = static_cast<std::uint8_t>(oa * 255 + 0.5f);
}

void paint(Pixmap& p, const Mask& m, Color c);
// Masks never reach outside the pixmap they were made for, so no bounds tests per pixel.
template <class ColorAt>
void paintWith(Pixmap& p, const Mask& m, ColorAt&& colorAt) {
    for (int y = 0; y < m.h; ++y) {
        const float* row = &m.a[static_cast<std::size_t>(y) * m.w];
        std::uint8_t* out = p.data() + static_cast<std::size_t>(m.y0 + y) * p.pitch() + m.x0 * 4;
        for (int x = 0; x < m.w; ++x) {
            if (row[x] > 0) blendPixel(out + x * 4, colorAt(m.x0 + x, m.y0 + y), row[x]);
        }
    }
}
// Multiplies the pixmap's alpha by the mask (pixels outside the mask become transparent).
void keepOnly(Pixmap& p, const Mask& m);

// Contours.
Contour rectContour(Rect r);
Contour roundRect(Rect r, double radius);
Contour circle(Vec2 c, double r);
Contour star(Vec2 c, double outer, double inner, int points, double rotationDeg = 0);
Contour pie(Vec2 c, double r, double fromDeg, double toDeg);
Contour band(Vec2 a, Vec2 b, double halfWidth);
Contour polygon(std::initializer_list<Vec2> points);
Contour translated(Contour c, Vec2 by);

// Colour helpers.
Color mix(Color a, Color b, double t);
Color withAlpha(Color c, double alpha);
Color shade(Color c, double factor);  // factor < 1 darkens, > 1 lightens toward white

// Convenience painters.
void fillRect(Pixmap& p, Rect r, Color c);  // direct, without a mask
void fillDisc(Pixmap& p, Vec2 c, double r, Color col);
void fillRing(Pixmap& p, Vec2 c, double outer, double inner, Color col);
void fillContour(Pixmap& p, const Contour& contour, Color c);
// A vertical gradient from top colour to bottom colour inside the mask.
void paintVertical(Pixmap& p, const Mask& m, Color top, Color bottom);

}  // namespace aircup::art
