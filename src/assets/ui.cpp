/*
 * Paints button faces and icons that other drawing code combines into finished pictures.
 * buttonFace and wordButton return a new Sheet, while the icon functions paint onto a Sheet the
 * caller passes, at a centre and size in its units, so an icon goes on after the button face. The
 * more complex shapes start as contours or segments, become a Mask, are cut against other masks
 * where needed, and are then painted in a colour. Later paint covers earlier paint, so the order
 * of the steps matters.
 */
#include "assets/ui.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "assets/raster.hpp"
#include "assets/strokefont.hpp"

namespace aircup::art {

namespace {
constexpr double kDeg = std::numbers::pi / 180.0;
}

Sheet buttonFace(int width, int height, double scale, Color base, double radius) {
    Sheet p(width, height, scale);
    const Rect outer{1, 1, width - 1.0, height - 1.0};
    // The floor of 2 units applies below a height of 50. The radii below shrink with each inset,
    // which keeps the corners parallel: height 180 and radius 34 give a border of 7.2 and radii of
    // 26.8 and 19.6. The radius must therefore be at least twice the border.
    const double border = std::max(2.0, height * 0.04);
    paint(p, fill(p, roundRect(outer, radius)), shade(base, 0.55));
    const Rect inner{outer.left + border, outer.top + border, outer.right - border,
                     outer.bottom - border};
    paintVertical(p, fill(p, roundRect(inner, radius - border)), shade(base, 1.25),
                  shade(base, 0.8));
    const Rect gloss{inner.left + border, inner.top + border * 0.5, inner.right - border,
                     inner.top + inner.height() * 0.45};
    paintVertical(p, fill(p, roundRect(gloss, radius - 2 * border)), withAlpha(kWhite, 0.45),
                  withAlpha(kWhite, 0.05));
    return p;
}

Sheet wordButton(int width, int height, double scale, Color base, std::string_view word,
                 double iconRoom) {
    Sheet p = buttonFace(width, height, scale, base, height * 0.28);
    TextLook look;
    look.fill = kWhite;
    look.outline = std::max(2.0, height * 0.03);
    look.outlineColor = shade(base, 0.4);
    look.weight = 0.1;
    // The 0.35 of the height is margin, shared by both sides of the word. For a 280 x 180 button
    // with 90 units of icon room, the word gets 127 units centred on x = 185. The caller paints
    // the icon itself.
    const double room = width - iconRoom - height * 0.35;
    // fitHeight reads the outline from look, so that has to be set first.
    look.height = fitHeight(word, room, height * 0.42, look);
    drawText(p, word, {iconRoom + (width - iconRoom) / 2.0, height / 2.0}, look);
    return p;
}

void drawCheck(Sheet& p, Vec2 c, double size, Color col) {
    const double s = size / 2;
    // Each pair of points is one segment, so the corner of the tick appears twice: as the end of
    // the short arm and the start of the long one.
    const std::vector<Vec2> segs{{c.x - s * 0.8, c.y},
                                 {c.x - s * 0.25, c.y + s * 0.55},
                                 {c.x - s * 0.25, c.y + s * 0.55},
                                 {c.x + s * 0.85, c.y - s * 0.6}};
    paint(p, strokes(p, segs, size * 0.11), col);
}

void drawCross(Sheet& p, Vec2 c, double size, Color col, double halfWidth) {
    const double s = size / 2;
    const std::vector<Vec2> segs{
        {c.x - s, c.y - s}, {c.x + s, c.y + s}, {c.x + s, c.y - s}, {c.x - s, c.y + s}};
    paint(p, strokes(p, segs, halfWidth), col);
}

void drawArrowLeft(Sheet& p, Vec2 c, double size, Color col) {
    const double s = size / 2;
    fillContour(p,
                polygon({{c.x - s, c.y},
                         {c.x - s * 0.1, c.y - s * 0.8},
                         {c.x - s * 0.1, c.y - s * 0.3},
                         {c.x + s, c.y - s * 0.3},
                         {c.x + s, c.y + s * 0.3},
                         {c.x - s * 0.1, c.y + s * 0.3},
                         {c.x - s * 0.1, c.y + s * 0.8}}),
                col);
}

void drawPlay(Sheet& p, Vec2 c, double size, Color col) {
    const double s = size / 2;
    // The left edge lies at 0.7 of the half size instead of 1, which puts the triangle's centre of
    // mass about 0.13 of it left of c instead of 0.33.
    fillContour(p, polygon({{c.x - s * 0.7, c.y - s}, {c.x + s, c.y}, {c.x - s * 0.7, c.y + s}}),
                col);
}

void drawGear(Sheet& p, Vec2 c, double size, Color col, Color hole) {
    const double r = size / 2;
    std::vector<Contour> parts{circle(c, r * 0.72)};
    for (int k = 0; k < 8; ++k) {
        const double a = k * 45 * kDeg;
        const Vec2 d{std::cos(a), std::sin(a)};
        // The teeth start at half the radius, inside the body disc of 0.72, so no gap can open
        // between tooth and body.
        parts.push_back(band({c.x + d.x * r * 0.5, c.y + d.y * r * 0.5},
                             {c.x + d.x * r, c.y + d.y * r}, r * 0.16));
    }
    paint(p, fill(p, parts), col);
    // The hole is painted over the gear, not cut out of it, so its colour should match what lies
    // behind.
    fillDisc(p, c, r * 0.3, hole);
}

void drawPerson(Sheet& p, Vec2 c, double size, Color col) {
    // Here s is the full size, not half of it as in drawCheck. The head spans 0.45 to 0.05 of it
    // above the centre.
    const double s = size;
    fillDisc(p, {c.x, c.y - s * 0.25}, s * 0.2, col);
    paint(p, fill(p, pie({c.x, c.y + s * 0.5}, s * 0.38, 180, 360)), col);
}

void drawMagnifier(Sheet& p, Vec2 c, double size, Color col) {
    const double r = size * 0.3;
    const Vec2 lens{c.x - size * 0.1, c.y - size * 0.1};
    fillRing(p, lens, r, r * 0.72, col);
    paint(p,
          fill(p, band({lens.x + r * 0.75, lens.y + r * 0.75},
                       {c.x + size * 0.45, c.y + size * 0.45}, size * 0.08)),
          col);
}

void drawWhiteFlag(Sheet& p, Vec2 c, double size) {
    const double s = size / 2;
    fillRect(p, {c.x - s * 0.7, c.y - s, c.x - s * 0.58, c.y + s}, Color::hex(0x6D4C2F));
    const Contour cloth = polygon({{c.x - s * 0.58, c.y - s * 0.92},
                                   {c.x - s * 0.1, c.y - s * 1.0},
                                   {c.x + s * 0.35, c.y - s * 0.82},
                                   {c.x + s * 0.8, c.y - s * 0.9},
                                   {c.x + s * 0.8, c.y - s * 0.05},
                                   {c.x + s * 0.35, c.y + s * 0.03},
                                   {c.x - s * 0.1, c.y - s * 0.15},
                                   {c.x - s * 0.58, c.y - s * 0.07}});
    const Mask m = fill(p, cloth);
    paint(p, m, kWhite);
    Mask shadow = fill(p, translated(cloth, {s * 0.04, s * 0.04}));
    // Without the cloth itself, only the strip that sticks out at the lower right is left, so the
    // shadow can be painted last and the cloth stays white.
    subtract(shadow, m);
    paint(p, shadow, withAlpha(kBlack, 0.35));
}

void drawFootball(Sheet& p, Vec2 c, double r) {
    const Mask ball = disc(p, c, r);
    paint(p, ball, kWhite);
    const Color patch = Color::hex(0x1B1B1F);
    // Seams from the centre patch to the ring of patches at the edge.
    std::vector<Vec2> seams;
    // Each pass adds two segments: a spoke from the centre patch, then a bend towards a patch at
    // the edge. For k = 0 the spoke points straight up at -90 degrees and the bend ends at -54.
    for (int k = 0; k < 5; ++k) {
        const double a = (-90 + 72 * k) * kDeg;
        seams.push_back({c.x + std::cos(a) * r * 0.3, c.y + std::sin(a) * r * 0.3});
        seams.push_back({c.x + std::cos(a) * r * 0.75, c.y + std::sin(a) * r * 0.75});
        const double b = (-90 + 36 + 72 * k) * kDeg;
        seams.push_back({c.x + std::cos(a) * r * 0.75, c.y + std::sin(a) * r * 0.75});
        seams.push_back({c.x + std::cos(b) * r * 0.98, c.y + std::sin(b) * r * 0.98});
    }
    // Below a radius of 24 the floor of 0.6 keeps the seams from getting thinner.
    Mask seam = strokes(p, seams, std::max(0.6, r * 0.025));
    intersect(seam, ball);
    paint(p, seam, Color::hex(0x9A9AA2));
    // A star whose inner points sit at cos 36 degrees of the outer ones is a pentagon.
    std::vector<Contour> patches{star(c, r * 0.33, r * 0.33 * std::cos(36 * kDeg), 5, 0)};
    for (int k = 0; k < 5; ++k) {
        const double a = (-90 + 36 + 72 * k) * kDeg;
        const Vec2 pc{c.x + std::cos(a) * r * 1.0, c.y + std::sin(a) * r * 1.0};
        patches.push_back(star(pc, r * 0.3, r * 0.3 * std::cos(36 * kDeg), 5, 36 + 72 * k));
    }
    Mask pm = fill(p, patches);
    // The outer patches are centred on the ball's edge, so the part of each beyond it has to be
    // cut off.
    intersect(pm, ball);
    paint(p, pm, patch);
    // Light from the top left, a dark edge for contrast on grass.
    paintWith(p.px, ball, [&](int x, int y) {
        const double dx = (p.unit(x) - c.x) / r, dy = (p.unit(y) - c.y) / r;
        // lit is 1 at the top-left edge, 0.5 at the centre and 0 at the bottom right; edge rises
        // from 0 at about 0.74 r to 1 at the rim. The black thus has an alpha of 0.05 at the
        // centre and 0.45 at the bottom-right rim.
        const double lit = std::clamp(0.5 - 0.5 * (dx + dy) * 0.7071, 0.0, 1.0);
        const double edge = std::clamp((dx * dx + dy * dy - 0.55) / 0.45, 0.0, 1.0);
        return withAlpha(kBlack, 0.35 * (1 - lit) * edge + 0.1 * (1 - lit));
    });
    Mask hi = disc(p, {c.x - r * 0.35, c.y - r * 0.4}, r * 0.3);
    paintWith(p.px, hi, [&](int x, int y) {
        const double dx = (p.unit(x) - (c.x - r * 0.35)) / (r * 0.3);
        const double dy = (p.unit(y) - (c.y - r * 0.4)) / (r * 0.3);
        // The white fades from 0.55 to nothing at the highlight's rim; the max keeps pixels just
        // past it from going negative.
        return withAlpha(kWhite, 0.55 * std::max(0.0, 1 - dx * dx - dy * dy));
    });
    paint(p, ring(p, c, r, r - std::max(1.2, r * 0.04)), withAlpha(Color::hex(0x202024), 0.85));
}

void drawRatingStar(Sheet& p, Vec2 c, double r, double share) {
    // A star reaches r above its centre but only about 0.81 r below it, so moving it down by 0.08
    // r nearly centres it on c.
    const Contour shape = star({c.x, c.y + r * 0.08}, r, r * 0.45, 5);
    const double outline = std::max(1.5, r * 0.09);
    const Mask whole = fill(p, shape);
    paint(p, whole, Color::hex(0x5A4A2A));
    const Contour inner =
        star({c.x, c.y + r * 0.08}, r - outline * 1.6, (r - outline * 1.6) * 0.45, 5);
    Mask in = fill(p, inner);
    paint(p, in, withAlpha(Color::hex(0xE8E4DA), 0.9));
    if (share > 0) {
        Mask gold = in;
        // The cut runs across the full 2 r, not the narrower inner star: a share of 0.5 cuts at
        // c.x, 0.25 at half a radius left of it.
        intersect(gold, box(p, {0, 0, c.x - r + 2 * r * share, double(p.h)}));
        paintVertical(p, gold, Color::hex(0xFFE36E), Color::hex(0xF0A800));
    }
}

}  // namespace aircup::art
