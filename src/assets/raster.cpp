/*
 * Turns shapes into antialiased coverage and blends colours through it into a Pixmap. The shape
 * functions return a Mask, a window clipped to the target that holds one coverage value from 0 to
 * 1 per pixel; masks can be intersected, subtracted or united before paint or paintVertical
 * applies them. Outlines are built as Contours, closed point lists that fill converts to coverage
 * by exact edge areas, while discs, rings and strokes use the distance from pixel centres.
 * Painting does not clip, so a mask must be made for the size of the pixmap it is painted on.
 * Coordinates have y growing downward, and pixel x covers x to x + 1.
 */
#include "assets/raster.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace aircup::art {

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// Pixel bounds of a point set grown by `pad`, clipped to the target, with the cells zeroed and
// `spare` more of them at the end of each row.
Mask boundsOf(double minX, double minY, double maxX, double maxY, double pad, int width, int height,
              int spare = 0) {
    Mask m;
    // With a pad of 1, points from x = 10.3 to 20.2 give columns 9 up to but not including 22, so
    // w is 13. A shape wholly off the target gives a negative difference, which is held at 0
    // below.
    m.x0 = std::max(0, static_cast<int>(std::floor(minX - pad)));
    m.y0 = std::max(0, static_cast<int>(std::floor(minY - pad)));
    const int x1 = std::min(width, static_cast<int>(std::ceil(maxX + pad)));
    const int y1 = std::min(height, static_cast<int>(std::ceil(maxY + pad)));
    m.w = std::max(0, x1 - m.x0);
    m.h = std::max(0, y1 - m.y0);
    m.a.assign(static_cast<std::size_t>(m.w + spare) * m.h, 0.0f);
    return m;
}

// Adds the signed area that the edge p0-p1 covers to the accumulation rows; `stride` leaves
// one spare cell per row so that clamped right-hand edges land outside the visible pixels.
void accumulate(std::vector<float>& acc, int stride, int w, int h, Vec2 p0, Vec2 p1) {
    // A horizontal edge bounds no area within a row, and its zero height would divide by zero in
    // dxdy.
    if (p0.y == p1.y) return;
    float dir = 1;
    // Edges are walked from top to bottom; dir remembers the original direction, so that the two
    // sides of a shape cancel to the right of it.
    if (p0.y > p1.y) {
        std::swap(p0, p1);
        dir = -1;
    }
    const double dxdy = (p1.x - p0.x) / (p1.y - p0.y);
    double x = p0.x;
    // Moves the start to where the edge crosses the top of the window. From (4, -2) with dxdy 0.5,
    // x becomes 5.
    if (p0.y < 0) x -= p0.y * dxdy;
    const int yStart = std::max(0, static_cast<int>(std::floor(p0.y)));
    const int yEnd = std::min(h, static_cast<int>(std::ceil(p1.y)));
    for (int y = yStart; y < yEnd; ++y) {
        float* row = &acc[static_cast<std::size_t>(y) * stride];
        const double dy = std::min<double>(y + 1, p1.y) - std::max<double>(y, p0.y);
        const double xNext = x + dxdy * dy;
        const float d = static_cast<float>(dy) * dir;
        // What lies left of the window is pushed onto column 0, so it still counts for the whole
        // row. What lies beyond the right edge lands in cells w and w + 1, the two spare ones.
        const double xa = std::clamp(std::min(x, xNext), 0.0, double(w));
        const double xb = std::clamp(std::max(x, xNext), 0.0, double(w));
        const double xaFloor = std::floor(xa);
        const int xai = static_cast<int>(xaFloor);
        const int xbi = static_cast<int>(std::ceil(xb));
        if (xbi <= xai + 1) {
            // The cells hold changes in coverage, not coverage. A full-height edge at x = 3.25
            // adds 0.75 to cell 3 and 0.25 to cell 4, so the running sum is 0.75 in the pixel it
            // cuts and 1 from there on.
            const double mid = 0.5 * (xa + xb) - xaFloor;
            row[xai] += d - static_cast<float>(d * mid);
            row[xai + 1] += static_cast<float>(d * mid);
        } else {
            // A shallow edge spreads its change over several cells, whose shares add up to d. From
            // 1.5 to 3.5 with d = 1, s is 0.5 and cells 1 to 4 get 0.0625, 0.4375, 0.4375 and
            // 0.0625, so the running sum climbs through 0.0625, 0.5 and 0.9375 to 1.
            const double s = 1.0 / (xb - xa);
            const double xaf = xa - xaFloor;
            const double a0 = 0.5 * s * (1 - xaf) * (1 - xaf);
            const double xbf = xb - xbi + 1;
            const double am = 0.5 * s * xbf * xbf;
            row[xai] += static_cast<float>(d * a0);
            if (xbi == xai + 2) {
                row[xai + 1] += static_cast<float>(d * (1 - a0 - am));
            } else {
                const double a1 = s * (1.5 - xaf);
                row[xai + 1] += static_cast<float>(d * (a1 - a0));
                for (int xi = xai + 2; xi < xbi - 1; ++xi)
                    row[xi] += static_cast<float>(d * s);
                const double a2 = a1 + (xbi - xai - 3) * s;
                row[xbi - 1] += static_cast<float>(d * (1 - a2 - am));
            }
            row[xbi] += static_cast<float>(d * am);
        }
        x = xNext;
    }
}

float clamp01(double v) {
    return static_cast<float>(std::clamp(v, 0.0, 1.0));
}

}  // namespace

Mask fill(const std::vector<Contour>& contours, int width, int height) {
    double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
    for (const auto& c : contours) {
        for (const auto& p : c) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    // Without a single point the bounds are still inverted, and there is nothing to cover.
    if (minX > maxX) return {};
    // The edges' areas accumulate in the mask's own cells, two spare ones a row, and the rows
    // close up as they are summed: one block of memory for the shape instead of two.
    Mask m = boundsOf(minX, minY, maxX, maxY, 1, width, height, 2);
    if (m.empty()) {
        // A window of zero width still received its spare cells, so they are dropped to leave no
        // cells at all.
        m.a.clear();
        return m;
    }
    const int stride = m.w + 2;
    std::vector<float>& acc = m.a;
    const Vec2 off{double(m.x0), double(m.y0)};
    for (const auto& c : contours) {
        // Every contour winds the same way, so overlapping parts add up instead of cancelling.
        double area = 0;
        for (std::size_t i = 0; i < c.size(); ++i) {
            const Vec2 a = c[i], b = c[(i + 1) % c.size()];
            // Twice the signed area of the contour; its sign tells which way the points run.
            // Because of the flip below, a contour inside another cannot cut a hole: use subtract
            // for that, as the frame in panel.cpp does.
            area += a.x * b.y - b.x * a.y;
        }
        const bool flip = area < 0;
        for (std::size_t i = 0; i < c.size(); ++i) {
            Vec2 a = c[i], b = c[(i + 1) % c.size()];
            if (flip) std::swap(a, b);
            accumulate(acc, stride, m.w, m.h, {a.x - off.x, a.y - off.y},
                       {b.x - off.x, b.y - off.y});
        }
    }
    // Each cell is read before any is written over it: a row's coverage lands at or before
    // where its sums were.
    for (int y = 0; y < m.h; ++y) {
        // Inside a shape the sum is negative, as the left-hand edges run upward after the flip,
        // hence the fabs. Overlapping contours can take it to -2 or beyond, which the cap brings
        // back to full coverage.
        float sum = 0;
        const float* row = &acc[static_cast<std::size_t>(y) * stride];
        float* out = &acc[static_cast<std::size_t>(y) * m.w];
        for (int x = 0; x < m.w; ++x) {
            sum += row[x];
            out[x] = std::min(1.0f, std::fabs(sum));
        }
    }
    acc.resize(static_cast<std::size_t>(m.w) * m.h);
    return m;
}

Mask fill(const Contour& contour, int width, int height) {
    return fill(std::vector<Contour>{contour}, width, height);
}

Mask disc(Vec2 c, double r, int width, int height) {
    // An inner radius of -1 switches the hole off: both inner limits become -1, which no squared
    // distance falls below.
    return ring(c, r, -1, width, height);
}

Mask ring(Vec2 c, double outer, double inner, int width, int height) {
    Mask m = boundsOf(c.x - outer, c.y - outer, c.x + outer, c.y + outer, 1, width, height);
    // Only pixels within half a pixel of an edge need a square root; the rest are 0 or 1.
    const double outFar = (outer + 0.5) * (outer + 0.5);
    // The squared limits sort pixels without a root. With outer 10 and inner 6, distances from 6.5
    // to 9.5 are whole, and those up to 5.5 or from 10.5 are empty. A limit of -1 means that no
    // pixel qualifies for that shortcut, or, for inNear, that there is no hole to stay clear of.
    const double outNear = outer > 0.5 ? (outer - 0.5) * (outer - 0.5) : -1;
    const double inFar = inner > 0.5 ? (inner - 0.5) * (inner - 0.5) : -1;
    const double inNear = inner > 0 ? (inner + 0.5) * (inner + 0.5) : -1;
    for (int y = 0; y < m.h; ++y) {
        const double dy = m.y0 + y + 0.5 - c.y;
        const double dy2 = dy * dy;
        if (dy2 >= outFar) continue;
        const double span = std::sqrt(outFar - dy2);
        const int xa = std::max(0, static_cast<int>(std::floor(c.x - span)) - m.x0);
        const int xb = std::min(m.w, static_cast<int>(std::ceil(c.x + span)) - m.x0 + 1);
        float* row = &m.a[static_cast<std::size_t>(y) * m.w];
        for (int x = xa; x < xb; ++x) {
            const double dx = m.x0 + x + 0.5 - c.x;
            const double d2 = dx * dx + dy2;
            if (d2 >= outFar || d2 <= inFar) continue;
            if (d2 <= outNear && d2 >= inNear) {
                row[x] = 1;
                continue;
            }
            const double d = std::sqrt(d2);
            // Coverage falls from 1 to 0 across one pixel centred on the edge: with an outer
            // radius of 10, a distance of 9.8 gives 0.7.
            double cov = std::clamp(outer - d + 0.5, 0.0, 1.0);
            if (inner > 0) cov *= std::clamp(d - inner + 0.5, 0.0, 1.0);
            row[x] = static_cast<float>(cov);
        }
    }
    return m;
}

Mask box(Rect r, int width, int height) {
    Mask m = boundsOf(r.left, r.top, r.right, r.bottom, 0, width, height);
    std::vector<float> across(m.w);
    for (int x = 0; x < m.w; ++x) {
        const double px = m.x0 + x;
        // The overlap of a pixel with the rectangle in one direction. A left edge at 2.25 gives
        // column 2 a value of 0.75; if the bottom is at 5.5, row 5 has 0.5 and their shared corner
        // pixel 0.375.
        across[x] = clamp01(std::min(px + 1, r.right) - std::max(px, r.left));
    }
    for (int y = 0; y < m.h; ++y) {
        const double py = m.y0 + y;
        const float down = clamp01(std::min(py + 1, r.bottom) - std::max(py, r.top));
        float* row = &m.a[static_cast<std::size_t>(y) * m.w];
        for (int x = 0; x < m.w; ++x)
            row[x] = across[x] * down;
    }
    return m;
}

Mask strokes(const std::vector<Vec2>& segments, double halfWidth, int width, int height) {
    double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
    for (const auto& p : segments) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    if (segments.size() < 2) return {};
    Mask m = boundsOf(minX, minY, maxX, maxY, halfWidth + 1, width, height);
    // Square roots only within half a pixel of the stroke's edge.
    const double outer2 = (halfWidth + 0.5) * (halfWidth + 0.5);
    const double inner2 = halfWidth > 0.5 ? (halfWidth - 0.5) * (halfWidth - 0.5) : -1;
    // Points are taken in pairs, each pair a separate segment. An odd point at the end draws
    // nothing, though it still widens the window.
    for (std::size_t i = 0; i + 1 < segments.size(); i += 2) {
        const Vec2 a = segments[i], b = segments[i + 1];
        const double ex = b.x - a.x, ey = b.y - a.y;
        const double len2 = ex * ex + ey * ey;
        const int sx0 = std::max(m.x0, int(std::floor(std::min(a.x, b.x) - halfWidth - 1)));
        const int sy0 = std::max(m.y0, int(std::floor(std::min(a.y, b.y) - halfWidth - 1)));
        const int sx1 = std::min(m.x0 + m.w, int(std::ceil(std::max(a.x, b.x) + halfWidth + 1)));
        const int sy1 = std::min(m.y0 + m.h, int(std::ceil(std::max(a.y, b.y) + halfWidth + 1)));
        for (int y = sy0; y < sy1; ++y) {
            const double py = y + 0.5 - a.y;
            for (int x = sx0; x < sx1; ++x) {
                const double px = x + 0.5 - a.x;
                // t is the nearest place on the segment, held between its ends, which makes the
                // ends round. A segment of zero length keeps t at 0 and becomes a dot.
                const double t = len2 > 0 ? std::clamp((px * ex + py * ey) / len2, 0.0, 1.0) : 0;
                const double dx = px - t * ex, dy = py - t * ey;
                const double d2 = dx * dx + dy * dy;
                if (d2 >= outer2) continue;
                float& cell = m.ref(x, y);
                if (d2 <= inner2) {
                    cell = 1;
                    continue;
                }
                // Taking the larger value instead of adding keeps crossing strokes from growing
                // darker at their soft edges. With a half width of 0.6, a pixel centre 0.5 away
                // gets 0.6.
                cell = std::max(cell, clamp01(halfWidth - std::sqrt(d2) + 0.5));
            }
        }
    }
    return m;
}

// Multiplies coverage within m's own window, which does not shrink. The clip is read by target
// coordinates, so the two windows may differ.
void intersect(Mask& m, const Mask& clip) {
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            m.a[static_cast<std::size_t>(y) * m.w + x] *= clip.at(m.x0 + x, m.y0 + y);
}

void subtract(Mask& m, const Mask& cut) {
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            m.a[static_cast<std::size_t>(y) * m.w + x] *= 1 - cut.at(m.x0 + x, m.y0 + y);
}

void unite(Mask& a, const Mask& b) {
    if (b.empty()) return;
    if (a.empty()) {
        a = b;
        return;
    }
    const int x0 = std::min(a.x0, b.x0), y0 = std::min(a.y0, b.y0);
    const int x1 = std::max(a.x0 + a.w, b.x0 + b.w), y1 = std::max(a.y0 + a.h, b.y0 + b.h);
    Mask u;
    u.x0 = x0;
    u.y0 = y0;
    u.w = x1 - x0;
    u.h = y1 - y0;
    u.a.resize(static_cast<std::size_t>(u.w) * u.h);
    // Built in a separate mask because a is still being read with its old window. The larger value
    // wins, so an overlap never exceeds the stronger of the two.
    for (int y = 0; y < u.h; ++y)
        for (int x = 0; x < u.w; ++x)
            u.a[static_cast<std::size_t>(y) * u.w + x] =
                std::max(a.at(x0 + x, y0 + y), b.at(x0 + x, y0 + y));
    a = std::move(u);
}

namespace {

// One row of coverage painted in one colour, pixel for pixel as blendPixel paints it. Most of
// a shape covers its pixels whole, and an opaque colour over a whole pixel is the colour
// itself: those are written as they come, without blendPixel's arithmetic and tests.
void paintRow(std::uint8_t* out, const float* cover, int n, Color c) {
    if (c.a != 255) {
        for (int x = 0; x < n; ++x)
            if (cover[x] > 0) blendPixel(out + x * 4, c, cover[x]);
        return;
    }
    // Copying the bytes in memory order gives the right pixel layout whatever the byte order of
    // the machine.
    const std::uint8_t bytes[4] = {c.r, c.g, c.b, 255};
    std::uint32_t whole;
    std::memcpy(&whole, bytes, sizeof whole);
    for (int x = 0; x < n; ++x) {
        const float v = cover[x];
        if (v >= 1)
            std::memcpy(out + x * 4, &whole, sizeof whole);
        else if (v > 0)
            blendPixel(out + x * 4, c, v);
    }
}

std::uint8_t* rowOf(Pixmap& p, const Mask& m, int y) {
    // The mask's window is offset into the pixmap with no bounds check, so a mask made for a
    // larger target would write outside the pixels.
    return p.data() + static_cast<std::size_t>(m.y0 + y) * p.pitch() + m.x0 * 4;
}

}  // namespace

void paint(Pixmap& p, const Mask& m, Color c) {
    for (int y = 0; y < m.h; ++y)
        paintRow(rowOf(p, m, y), &m.a[static_cast<std::size_t>(y) * m.w], m.w, c);
}

void keepOnly(Pixmap& p, const Mask& m) {
    std::uint8_t* d = p.data();
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            std::uint8_t& alpha = d[(static_cast<std::size_t>(y) * p.width() + x) * 4 + 3];
            // Only alpha is scaled, over the whole pixmap; the colour bytes stay as they were. An
            // alpha of 255 under coverage 0.5 becomes 128.
            alpha = static_cast<std::uint8_t>(alpha * m.at(x, y) + 0.5f);
        }
    }
}

Contour rectContour(Rect r) {
    return {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
}

Contour roundRect(Rect r, double radius) {
    // The radius is capped at half the shorter side, so the corner arcs can meet but not cross.
    radius = std::min({radius, r.width() / 2, r.height() / 2});
    if (radius <= 0) return rectContour(r);
    // Segments per corner grow with the radius: 14 gives 7, anything under 10 gives 4, and 64 or
    // more gives 32.
    const int steps = std::clamp(static_cast<int>(radius / 2), 4, 32);
    Contour c;
    const Vec2 centres[4] = {{r.right - radius, r.top + radius},
                             {r.right - radius, r.bottom - radius},
                             {r.left + radius, r.bottom - radius},
                             {r.left + radius, r.top + radius}};
    for (int k = 0; k < 4; ++k) {
        // The centres are ordered to match these angles: top right starts at -90 degrees, then
        // bottom right at 0, bottom left at 90 and top left at 180. Joining one arc's last point
        // to the next arc's first forms the straight sides.
        const double start = -90 + 90 * k;
        for (int i = 0; i <= steps; ++i) {
            const double a = (start + 90.0 * i / steps) * kDeg;
            c.push_back({centres[k].x + radius * std::cos(a), centres[k].y + radius * std::sin(a)});
        }
    }
    return c;
}

Contour circle(Vec2 c, double r) {
    const int n = std::clamp(static_cast<int>(r * 1.5), 16, 400);
    Contour out(n);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        out[i] = {c.x + r * std::cos(a), c.y + r * std::sin(a)};
    }
    return out;
}

Contour star(Vec2 c, double outer, double inner, int points, double rotationDeg) {
    Contour out;
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 ? inner : outer;
        // Point 0 straight up, y growing downward.
        const double a = (-90 + rotationDeg + 180.0 * i / points) * kDeg;
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return out;
}

Contour pie(Vec2 c, double r, double fromDeg, double toDeg) {
    Contour out{c};
    // Steps are about one unit of arc: a quarter of a circle of radius 100 gets 157. The outline
    // starts at the centre, and fill closes it back to there.
    const int n = std::clamp(static_cast<int>(r * std::fabs(toDeg - fromDeg) * kDeg), 8, 400);
    for (int i = 0; i <= n; ++i) {
        const double a = (fromDeg + (toDeg - fromDeg) * i / n) * kDeg;
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return out;
}

Contour band(Vec2 a, Vec2 b, double halfWidth) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    // Coinciding ends have no direction to offset from, so the contour is empty and fills nothing.
    // Otherwise the ends are cut flat at a and b, unlike the round ends of strokes.
    if (len == 0) return {};
    const double nx = -dy / len * halfWidth, ny = dx / len * halfWidth;
    return {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
}

Contour polygon(std::initializer_list<Vec2> points) {
    return Contour(points);
}

Contour translated(Contour c, Vec2 by) {
    for (auto& p : c) {
        p.x += by.x;
        p.y += by.y;
    }
    return c;
}

Color mix(Color a, Color b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto m = [t](std::uint8_t x, std::uint8_t y) {
        // The difference is taken as int, so it may be negative: from 200 to 100 at 0.25 gives
        // 175. Alpha is mixed in the same way as the colours.
        return static_cast<std::uint8_t>(x + (y - x) * t + 0.5);
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Color withAlpha(Color c, double alpha) {
    // Replaces the colour's own alpha and does not scale it; 0.35 becomes 89.
    c.a = static_cast<std::uint8_t>(std::clamp(alpha, 0.0, 1.0) * 255 + 0.5);
    return c;
}

Color shade(Color c, double factor) {
    if (factor <= 1) {
        auto d = [factor](std::uint8_t v) { return static_cast<std::uint8_t>(v * factor + 0.5); };
        return {d(c.r), d(c.g), d(c.b), c.a};
    }
    Color white = kWhite;
    white.a = c.a;
    // Above 1 the excess is the share of white: 1.2 takes a channel of 31 to 76, and 2 or more
    // gives plain white. Alpha is kept either way.
    return mix(c, white, factor - 1);
}

void fillRect(Pixmap& p, Rect r, Color c) {
    // Flags are mostly rectangles, so this skips the mask: coverage is the product of the
    // row's and the column's overlap with the rectangle.
    const int x0 = std::max(0, static_cast<int>(std::floor(r.left)));
    const int y0 = std::max(0, static_cast<int>(std::floor(r.top)));
    const int x1 = std::min(p.width(), static_cast<int>(std::ceil(r.right)));
    const int y1 = std::min(p.height(), static_cast<int>(std::ceil(r.bottom)));
    // Also stops inverted rectangles and ones off the pixmap before x1 - x0 is used as a vector
    // size.
    if (x0 >= x1 || y0 >= y1) return;
    std::vector<float> across(x1 - x0);
    for (int x = x0; x < x1; ++x)
        across[x - x0] = clamp01(std::min(x + 1.0, r.right) - std::max<double>(x, r.left));
    for (int y = y0; y < y1; ++y) {
        const float down = clamp01(std::min(y + 1.0, r.bottom) - std::max<double>(y, r.top));
        std::uint8_t* out = p.data() + static_cast<std::size_t>(y) * p.pitch();
        for (int x = x0; x < x1; ++x)
            blendPixel(out + x * 4, c, across[x - x0] * down);
    }
}

void fillDisc(Pixmap& p, Vec2 c, double r, Color col) {
    paint(p, disc(c, r, p.width(), p.height()), col);
}

void fillRing(Pixmap& p, Vec2 c, double outer, double inner, Color col) {
    paint(p, ring(c, outer, inner, p.width(), p.height()), col);
}

void fillContour(Pixmap& p, const Contour& contour, Color c) {
    paint(p, fill(contour, p.width(), p.height()), c);
}

void paintVertical(Pixmap& p, const Mask& m, Color top, Color bottom) {
    // The gradient runs over the mask's window, not the pixmap, so clipping or padding the shape
    // shifts its colours. Four rows get shares of 0, 0.25, 0.5 and 0.75: the bottom colour is
    // approached but not reached.
    const double span = std::max(1, m.h);
    for (int y = 0; y < m.h; ++y) {
        paintRow(rowOf(p, m, y), &m.a[static_cast<std::size_t>(y) * m.w], m.w,
                 mix(top, bottom, y / span));
    }
}

}  // namespace aircup::art
