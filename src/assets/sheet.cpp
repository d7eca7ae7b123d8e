/*
 * Lets shapes written in a sheet's units be rasterised at its pixel size: each overload scales its
 * arguments by k and calls the pixel version with the pixmap's dimensions. Those dimensions must
 * come from px, since painting a mask does no bounds tests.
 */
#include "assets/sheet.hpp"

namespace aircup::art {

Contour Sheet::shape(Contour c) const {
    if (k != 1)
        for (Vec2& p : c)
            p = {p.x * k, p.y * k};
    return c;
}

Mask fill(const Sheet& s, const std::vector<Contour>& contours) {
    // At scale 1 the contours are passed on directly, which saves copying them.
    if (s.k == 1) return fill(contours, s.px.width(), s.px.height());
    std::vector<Contour> scaled;
    scaled.reserve(contours.size());
    for (const Contour& c : contours)
        scaled.push_back(s.shape(c));
    return fill(scaled, s.px.width(), s.px.height());
}

Mask fill(const Sheet& s, const Contour& contour) {
    return fill(s.shape(contour), s.px.width(), s.px.height());
}

Mask disc(const Sheet& s, Vec2 c, double r) {
    return disc(s.at(c), s.len(r), s.px.width(), s.px.height());
}

Mask ring(const Sheet& s, Vec2 c, double outer, double inner) {
    return ring(s.at(c), s.len(outer), s.len(inner), s.px.width(), s.px.height());
}

Mask box(const Sheet& s, Rect r) {
    return box(s.rect(r), s.px.width(), s.px.height());
}

Mask strokes(const Sheet& s, const std::vector<Vec2>& segments, double halfWidth) {
    // Segment pairs have the same type as a Contour, so shape() scales them too.
    return strokes(s.shape(segments), s.len(halfWidth), s.px.width(), s.px.height());
}

}  // namespace aircup::art
