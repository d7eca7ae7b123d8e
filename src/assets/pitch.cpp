#include <algorithm>
#include <cmath>
#include <string>

#include "assets/parts.hpp"
#include "assets/raster.hpp"

namespace aircup::art {

namespace {

// One set of pitch pieces per layout; the 1280 set is the 1920 set at two thirds.
struct PitchSet {
    std::string_view prefix;
    double scale;
    int halfWidth;    // the off-screen canvas holds the left half of the pitch
    int band;         // height of one mowing band; three bands make the period
    int border;       // `topboarder` = `leftboarder`
    int halfwayTile;  // step of the halfway-line pieces
    int goalTile;     // step of the goal-line pieces
};

constexpr PitchSet kHd{"backgroundhd", 1.0, 960, 72, 59, 220, 64};
constexpr PitchSet kSd{"backgroundsd", 2.0 / 3, 640, 48, 40, 147, 43};

// Close shades: where the screen height is not a whole number of periods, the turned right
// half meets the left half out of step at the halfway line.
constexpr Color kGrass[3] = {Color::hex(0x419B47), Color::hex(0x48A64E), Color::hex(0x3D9443)};
constexpr Color kLine = {246, 248, 246, 235};
constexpr Color kBoards = Color::hex(0x24333D);
constexpr double kLineWidth = 8;  // pitch markings, at the 1920 scale
constexpr double kCentreCircle = 175;
constexpr double kCrease = 190;  // the goal crease in front of each goal
constexpr double kNet = 480;     // height of the net drawn behind each goal mouth

std::string name(const PitchSet& s, int n, bool end) {
    std::string out(s.prefix);
    if (n > 1) out += std::to_string(n);
    if (end) out += "end";
    return out;
}

// A cheap repeatable grain so the grass is not flat.
std::uint32_t grain(int x, int y) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

Pixmap grass(int w, int h, Color base, double darken) {
    Pixmap p(w, h);
    std::uint8_t* d = p.data();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x, d += 4) {
            const int n = static_cast<int>(grain(x, y) % 9) - 4;
            d[0] = static_cast<std::uint8_t>(std::clamp(base.r * darken + n, 0.0, 255.0));
            d[1] = static_cast<std::uint8_t>(std::clamp(base.g * darken + n, 0.0, 255.0));
            d[2] = static_cast<std::uint8_t>(std::clamp(base.b * darken + n, 0.0, 255.0));
            d[3] = 255;
        }
    }
    return p;
}

Pixmap lineStrip(int w, int h, Rect line) {
    Pixmap p(w, h);
    fillRect(p, line, kLine);
    return p;
}

Pixmap boards(int w, int h, bool top) {
    Pixmap p(w, h);
    const Mask all = box({0, 0, double(w), double(h)}, w, h);
    paintVertical(p, all, top ? shade(kBoards, 0.8) : shade(kBoards, 1.15),
                  top ? shade(kBoards, 1.15) : shade(kBoards, 0.8));
    // A lit edge where the boards meet the ice-smooth pitch.
    const double lip = std::max(2.0, h * 0.06);
    fillRect(p, top ? Rect{0, h - lip, double(w), double(h)} : Rect{0, 0, double(w), lip},
             withAlpha(kWhite, 0.25));
    return p;
}

void addSet(AssetRegistry& assets, const PitchSet& s) {
    // Whole, even line widths keep the pieces on whole pixels and the half line exact.
    const double lw = 2 * std::round(kLineWidth / 2 * s.scale);
    for (int i = 0; i < 3; ++i) {
        assets.addImage(name(s, i + 1, false),
                        [=] { return anchored(grass(s.halfWidth, s.band, kGrass[i], 1), {}); });
        assets.addImage(name(s, i + 1, true),
                        [=] { return anchored(grass(s.border, s.band, kGrass[i], 0.82), {}); });
    }

    // Centre row: the left half of the centre circle and spot at the right edge, the goal
    // crease at the left; the right half of the pitch is the same canvas turned.
    const double circleR = kCentreCircle * s.scale, creaseR = kCrease * s.scale;
    const int rowH = static_cast<int>(std::ceil(2 * (std::max(circleR, creaseR) + lw)));
    assets.addImage(name(s, 4, false), [=] {
        const Vec2 mid{double(s.halfWidth), rowH / 2.0};
        Pixmap row(s.halfWidth, rowH);
        fillRing(row, mid, circleR + lw / 2, circleR - lw / 2, kLine);
        fillDisc(row, mid, lw * 1.3, kLine);
        fillRing(row, {double(s.border), mid.y}, creaseR + lw / 2, creaseR - lw / 2, kLine);
        Mask creaseFill = disc({double(s.border), mid.y}, creaseR - lw / 2, s.halfWidth, rowH);
        paint(row, creaseFill, withAlpha(Color::hex(0x9FD8FF), 0.18));
        return anchored(std::move(row), {0, rowH / 2.0});
    });

    // The goal behind the mouth: a dark net in the run-off.
    assets.addImage(name(s, 4, true), [=] {
        const int netH = static_cast<int>(kNet * s.scale);
        Pixmap net(s.border, netH);
        fillRect(net, {0, 0, double(s.border), double(netH)},
                 withAlpha(Color::hex(0x10181C), 0.55));
        std::vector<Vec2> mesh;
        const double step = 12 * s.scale;
        for (double t = -netH; t < netH + s.border; t += step) {
            mesh.push_back({0, t});
            mesh.push_back({double(s.border), t + s.border});
            mesh.push_back({0, t + s.border});
            mesh.push_back({double(s.border), t});
        }
        paint(net, strokes(mesh, 0.6, s.border, netH), withAlpha(kWhite, 0.35));
        return anchored(std::move(net), {0, netH / 2.0});
    });

    // Touch lines, centred on the border line, with the boards beyond them.
    const int lineH = static_cast<int>(std::ceil(lw));
    for (int n : {5, 6}) {
        assets.addImage(name(s, n, false), [=] {
            return anchored(lineStrip(s.halfWidth, lineH, {0, 0, double(s.halfWidth), lw}),
                            {0, lw / 2});
        });
    }
    assets.addImage(name(s, 5, true), [=] {
        return anchored(boards(s.halfWidth, s.border, true), {0, double(s.border)});
    });
    assets.addImage(name(s, 6, true),
                    [=] { return anchored(boards(s.halfWidth, s.border, false), {}); });

    // Halfway line: half its width on this side of the centre; one piece hangs down from its
    // point, the other stands up on it.
    const int halfLine = static_cast<int>(std::ceil(lw / 2));
    assets.addImage(name(s, 7, false), [=] {
        return anchored(lineStrip(halfLine, s.halfwayTile,
                                  {halfLine - lw / 2, 0, double(halfLine), double(s.halfwayTile)}),
                        {double(halfLine), 0});
    });
    assets.addImage(name(s, 8, false), [=] {
        return anchored(lineStrip(halfLine, s.halfwayTile,
                                  {halfLine - lw / 2, 0, double(halfLine), double(s.halfwayTile)}),
                        {double(halfLine), double(s.halfwayTile)});
    });

    // Goal line beside the mouth, centred on the border line.
    const int goalW = lineH;
    const Rect goalLine{0, 0, lw, double(s.goalTile)};
    assets.addImage(name(s, 9, false), [=] {
        return anchored(lineStrip(goalW, s.goalTile, goalLine), {lw / 2, double(s.goalTile)});
    });
    assets.addImage(name(s, 10, false), [=] {
        return anchored(lineStrip(goalW, s.goalTile, goalLine), {lw / 2, 0});
    });
}

}  // namespace

void addPitchImages(AssetRegistry& assets) {
    addSet(assets, kHd);
    addSet(assets, kSd);
}

}  // namespace aircup::art
