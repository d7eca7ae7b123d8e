/*
 * Draws a nation's flag into a pixmap from a table of shapes measured in flag heights, and looks
 * up its name and crop focus. drawFlag paints the field, then walks the shapes in table order, so
 * a later shape covers an earlier one. shapeMask turns one shape into a mask made for the whole
 * pixmap, which drawFlag cuts with the current clip and paints. Clip entries paint nothing
 * themselves; they change the clip for the entries after them. An index is used as it comes, so it
 * must lie within the table.
 */
#include "assets/flags.hpp"

#include <cmath>
#include <numbers>
#include <optional>

#include "assets/flag_table.hpp"
#include "assets/raster.hpp"

namespace aircup::art {

namespace {

using flags::Op;
using flags::Shape;

constexpr double kDeg = std::numbers::pi / 180.0;

// Maps field units to pixels.
struct Frame {
    Vec2 origin;
    // Flag height in pixels, so y runs from 0 to 1 down the field and x from 0 to 1.5. With a unit
    // of 32 and the origin at 0, 0, at(0.75, 0.5) gives 24, 16, the field's centre.
    double unit;
    Vec2 at(double x, double y) const { return {origin.x + x * unit, origin.y + y * unit}; }
    double len(double v) const { return v * unit; }
};

// inner is a share of r, not a length in field units, so it multiplies the scaled radius.
Mask starMask(const Frame& f, double cx, double cy, double r, double inner, int points, double rot,
              int w, int h) {
    return fill(star(f.at(cx, cy), f.len(r), f.len(r) * inner, points, rot), w, h);
}

// The op decides what each entry of v means. second is written for Checker alone and otherwise
// keeps the caller's value.
Mask shapeMask(const Shape& s, const Frame& f, int w, int h, Color& second) {
    const auto& v = s.v;
    switch (s.op) {
        case Op::Rect: {
            const Vec2 a = f.at(v[0], v[1]), b = f.at(v[2], v[3]);
            return box({a.x, a.y, b.x, b.y}, w, h);
        }
        case Op::Disc:
            return disc(f.at(v[0], v[1]), f.len(v[2]), w, h);
        case Op::Ring:
            // v[2] is the radius of the ring's middle line and v[3] half its thickness: 0.2 and
            // 0.02 at a unit of 100 give radii 22 and 18.
            return ring(f.at(v[0], v[1]), f.len(v[2] + v[3]), f.len(v[2] - v[3]), w, h);
        case Op::Star:
            return starMask(f, v[0], v[1], v[2], v[3], static_cast<int>(v[4]), v[5], w, h);
        case Op::Poly:
            return fill(
                Contour{f.at(v[0], v[1]), f.at(v[2], v[3]), f.at(v[4], v[5]), f.at(v[6], v[7])}, w,
                h);
        case Op::Band:
            return fill(band(f.at(v[0], v[1]), f.at(v[2], v[3]), f.len(v[4])), w, h);
        case Op::Pie:
            return fill(pie(f.at(v[0], v[1]), f.len(v[2]), v[3], v[4]), w, h);
        case Op::Crescent: {
            Mask m = disc(f.at(v[0], v[1]), f.len(v[2]), w, h);
            // The disc cut away is placed relative to the first one's centre, so moving the
            // crescent means changing v[0] and v[1] only.
            subtract(m, disc(f.at(v[0] + v[3], v[1] + v[4]), f.len(v[5]), w, h));
            return m;
        }
        case Op::StarLine: {
            Mask m;
            const int n = static_cast<int>(v[4]);
            for (int i = 0; i < n; ++i) {
                // Both end points get a star: five stars fall at 0, 0.25, 0.5, 0.75 and 1. A
                // single star sits midway, which also avoids dividing by zero.
                const double t = n > 1 ? double(i) / (n - 1) : 0.5;
                unite(m, starMask(f, v[0] + (v[2] - v[0]) * t, v[1] + (v[3] - v[1]) * t, v[5],
                                  0.382, 5, 0, w, h));
            }
            return m;
        }
        case Op::StarGrid: {
            std::vector<Contour> all;
            const int cols = static_cast<int>(v[4]), rows = static_cast<int>(v[5]);
            // dx is half a column, so odd rows can shift by one dx and hold one star fewer. With 6
            // columns, even rows stand at 1, 3 ... 11 dx and odd rows at 2, 4 ... 10.
            const double dx = (v[2] - v[0]) / (2 * cols), dy = (v[3] - v[1]) / (rows + 1);
            for (int r = 0; r < rows; ++r) {
                const int n = r % 2 ? cols - 1 : cols;
                for (int c = 0; c < n; ++c) {
                    const double x = v[0] + dx * (2 * c + (r % 2 ? 2 : 1));
                    const double y = v[1] + dy * (r + 1);
                    all.push_back(star(f.at(x, y), f.len(v[6]), f.len(v[6]) * 0.382, 5));
                }
            }
            return fill(all, w, h);
        }
        case Op::Checker: {
            // The first colour's squares; the caller paints the whole area in the second first.
            std::vector<Contour> cells;
            const int cols = static_cast<int>(v[4]), rows = static_cast<int>(v[5]);
            const double cw = (v[2] - v[0]) / cols, ch = (v[3] - v[1]) / rows;
            // Starting at r % 2 staggers the rows and gives the top left square the first colour;
            // 5 by 5 yields 13 squares.
            for (int r = 0; r < rows; ++r)
                for (int c = r % 2; c < cols; c += 2) {
                    const Vec2 a = f.at(v[0] + c * cw, v[1] + r * ch);
                    const Vec2 b = f.at(v[0] + (c + 1) * cw, v[1] + (r + 1) * ch);
                    cells.push_back(rectContour({a.x, a.y, b.x, b.y}));
                }
            second = Color::hex(s.color2);
            return fill(cells, w, h);
        }
        case Op::Bars: {
            std::vector<Contour> all;
            // The sine is negated because y grows downwards, so positive angles turn anticlockwise
            // on screen.
            const double ax = std::cos(v[2] * kDeg), ay = -std::sin(v[2] * kDeg);
            const double nx = -ay, ny = ax;  // bars stack across their long axis
            const int n = static_cast<int>(v[5]);
            for (int i = 0; i < n; ++i) {
                // Centres the stack on v[0], v[1]: at a pitch of 0.1, three bars lie at -0.1, 0
                // and 0.1, two at -0.05 and 0.05.
                const double o = (i - (n - 1) / 2.0) * v[6];
                const double cx = v[0] + nx * o, cy = v[1] + ny * o;
                all.push_back(band(f.at(cx - ax * v[3] / 2, cy - ay * v[3] / 2),
                                   f.at(cx + ax * v[3] / 2, cy + ay * v[3] / 2), f.len(v[4])));
            }
            return fill(all, w, h);
        }
        case Op::ClipRect:
        case Op::ClipDisc:
        case Op::NoClip:
            break;
    }
    return {};
}

}  // namespace

void drawFlag(Pixmap& p, int index, Vec2 topLeft, double height) {
    const flags::Flag& fl = flags::kFlags[index];
    const int w = p.width(), h = p.height();
    const Frame f{topLeft, height};
    const Rect field{topLeft.x, topLeft.y, topLeft.x + height * kFlagAspect, topLeft.y + height};
    fillRect(p, field, Color::hex(fl.field));
    // Nothing else confines a shape to the field, so one that overhangs its edge needs a clip
    // entry before it.
    std::optional<Mask> clip;
    for (int i = 0; i < fl.count; ++i) {
        const Shape& s = fl.shapes[i];
        if (s.op == Op::ClipRect) {
            const Vec2 a = f.at(s.v[0], s.v[1]), b = f.at(s.v[2], s.v[3]);
            // A new clip replaces the old one; the two are not intersected.
            clip = box({a.x, a.y, b.x, b.y}, w, h);
            continue;
        }
        if (s.op == Op::ClipDisc) {
            clip = disc(f.at(s.v[0], s.v[1]), f.len(s.v[2]), w, h);
            continue;
        }
        if (s.op == Op::NoClip) {
            clip.reset();
            continue;
        }
        // An unclipped rectangle needs no mask and is filled directly.
        if (s.op == Op::Rect && !clip) {
            const Vec2 a = f.at(s.v[0], s.v[1]), b = f.at(s.v[2], s.v[3]);
            fillRect(p, {a.x, a.y, b.x, b.y}, Color::hex(s.color));
            continue;
        }
        Color second{0, 0, 0, 0};
        // This must run before the Checker branch, which paints with the colour it stores in
        // second.
        Mask m = shapeMask(s, f, w, h, second);
        if (s.op == Op::Checker) {
            const Vec2 a = f.at(s.v[0], s.v[1]), b = f.at(s.v[2], s.v[3]);
            Mask under = box({a.x, a.y, b.x, b.y}, w, h);
            if (clip) intersect(under, *clip);
            paint(p, under, second);
        }
        if (clip) intersect(m, *clip);
        paint(p, m, Color::hex(s.color));
    }
}

std::string_view flagNation(int index) {
    return flags::kFlags[index].nation;
}

double flagFocus(int index) {
    return flags::kFlags[index].focus;
}

}  // namespace aircup::art
