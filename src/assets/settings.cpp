/*
 * Draws the settings buttons and the rating stars from shapes in code and registers them by name.
 * Each maker takes the scale k, starts a fresh Sheet, paints on it in units and returns it by
 * value. Later paint covers earlier paint, so the order of the statements is the layering.
 * addSettingsImages wraps the makers in lambdas that turn the finished sheet into an image centred
 * on its middle.
 */
#include <cmath>
#include <numbers>

#include "assets/parts.hpp"
#include "assets/raster.hpp"
#include "assets/ui.hpp"

namespace aircup::art {

namespace {

constexpr int kControl = 200;  // the five setting controls are square tiles
constexpr Color kTile = Color::hex(0x3A7BD5);
constexpr Color kInk = Color::hex(0xFFFFFF);
constexpr double kDeg = std::numbers::pi / 180.0;

Sheet tile(double k) {
    return buttonFace(kControl, kControl, k, kTile, 40);
}

Sheet stopwatch(double k) {
    Sheet p = tile(k);
    const Vec2 c{100, 110};
    fillRing(p, c, 58, 46, kInk);
    fillRect(p, {88, 30, 112, 46}, kInk);
    // Spans y 44 to 56, overlapping the cap above (down to 46) and the ring below (its top is at
    // 110 - 58 = 52), so no gap shows at any scale.
    fillRect(p, {94, 44, 106, 56}, kInk);
    // The points are read in pairs, so c is repeated to start the second hand.
    paint(p, strokes(p, {c, {c.x, c.y - 34}, c, {c.x + 24, c.y + 10}}, 5), kInk);
    fillDisc(p, c, 7, kInk);
    return p;
}

Sheet gauge(double k) {
    Sheet p = tile(k);
    const Vec2 c{100, 124};
    const Color zones[3] = {Color::hex(0x6DDB6D), Color::hex(0xFFD54A), Color::hex(0xFF5A4A)};
    for (int z = 0; z < 3; ++z) {
        Mask arc = ring(p, c, 70, 50);
        // The pie's radius of 80 exceeds the ring's 70, so it only cuts the ends of the arc:
        // 180-240, 240-300 and 300-360 degrees for z = 0, 1, 2.
        intersect(arc, fill(p, pie(c, 80, 180 + 60 * z, 240 + 60 * z)));
        paint(p, arc, zones[z]);
    }
    // y grows downward, so a negative angle points up; -50 is the same as 310 degrees, inside the
    // last zone.
    const double a = -50 * kDeg;
    paint(p, strokes(p, {c, {c.x + std::cos(a) * 58, c.y + std::sin(a) * 58}}, 6), kInk);
    fillDisc(p, c, 11, kInk);
    return p;
}

Sheet dice(double k) {
    Sheet p = tile(k);
    auto die = [&](Rect r, int pips) {
        paint(p, fill(p, roundRect(r, 14)), Color::hex(0x1A2A40));
        const Rect in{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
        // Inset by 3 units, which leaves the dark shape beneath showing as an outline.
        paint(p, fill(p, roundRect(in, 12)), kInk);
        const double cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        const double o = r.width() * 0.26, pr = r.width() * 0.09;
        const Color pip = Color::hex(0x1A2A40);
        // Pips build up by count: odd adds the centre, 2 or more one diagonal, 4 or more the
        // other. So 5 gives 1 + 2 + 2 and 3 gives 1 + 2; the scheme covers 1 to 5.
        if (pips % 2) fillDisc(p, {cx, cy}, pr, pip);
        if (pips >= 2) {
            fillDisc(p, {cx - o, cy - o}, pr, pip);
            fillDisc(p, {cx + o, cy + o}, pr, pip);
        }
        if (pips >= 4) {
            fillDisc(p, {cx + o, cy - o}, pr, pip);
            fillDisc(p, {cx - o, cy + o}, pr, pip);
        }
    };
    die({28, 58, 108, 138}, 5);
    // Drawn second because it overlaps the first die and must lie on top.
    die({92, 40, 172, 120}, 3);
    return p;
}

Sheet monitor(double k) {
    Sheet p = tile(k);
    paint(p, fill(p, roundRect({34, 48, 166, 134}, 8)), kInk);
    paintVertical(p, box(p, {44, 58, 156, 124}), Color::hex(0x7FD3FF), Color::hex(0x2A7FBF));
    fillRect(p, {92, 134, 108, 152}, kInk);
    paint(p, fill(p, roundRect({66, 150, 134, 162}, 5)), kInk);
    return p;
}

Sheet speaker(double k) {
    Sheet p = tile(k);
    fillContour(p, polygon({{40, 82}, {70, 82}, {104, 52}, {104, 148}, {70, 118}, {40, 118}}),
                kInk);
    const Vec2 c{104, 100};
    for (double r : {34.0, 56.0}) {
        // Radii 34 and 56 give bands 29-39 and 51-61, both within the pie's 90, which keeps only
        // the quarter facing right.
        Mask wave = ring(p, c, r + 5, r - 5);
        intersect(wave, fill(p, pie(c, 90, -45, 45)));
        paint(p, wave, kInk);
    }
    return p;
}

Sheet backButton(double k) {
    Sheet p = wordButton(240, 110, k, Color::hex(0xD9472B), "BACK", 80);
    drawArrowLeft(p, {54, 55}, 52, kWhite);
    return p;
}

Sheet ratingStar(double share, double k) {
    Sheet p(60, 60, k);
    drawRatingStar(p, {30, 30}, 28, share);
    return p;
}

}  // namespace

void addSettingsImages(AssetRegistry& assets) {
    assets.addImage("playduration", [=](double k) { return centred(stopwatch(k)); });
    assets.addImage("difficultybutton", [=](double k) { return centred(gauge(k)); });
    assets.addImage("randomgroupsbutton", [=](double k) { return centred(dice(k)); });
    assets.addImage("resolutionbutton", [=](double k) { return centred(monitor(k)); });
    assets.addImage("soundbutton", [=](double k) { return centred(speaker(k)); });
    assets.addImage("settingsback", [=](double k) { return centred(backButton(k)); });
    assets.addImage("star", [=](double k) { return centred(ratingStar(1, k)); });
    assets.addImage("halfstar", [=](double k) { return centred(ratingStar(0.5, k)); });
    assets.addImage("emptystar", [=](double k) { return centred(ratingStar(0, k)); });
}

}  // namespace aircup::art
