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

Pixmap tile() {
    return buttonFace(kControl, kControl, kTile, 40);
}

Pixmap stopwatch() {
    Pixmap p = tile();
    const Vec2 c{100, 110};
    fillRing(p, c, 58, 46, kInk);
    fillRect(p, {88, 30, 112, 46}, kInk);
    fillRect(p, {94, 44, 106, 56}, kInk);
    paint(p, strokes({c, {c.x, c.y - 34}, c, {c.x + 24, c.y + 10}}, 5, kControl, kControl), kInk);
    fillDisc(p, c, 7, kInk);
    return p;
}

Pixmap gauge() {
    Pixmap p = tile();
    const Vec2 c{100, 124};
    const Color zones[3] = {Color::hex(0x6DDB6D), Color::hex(0xFFD54A), Color::hex(0xFF5A4A)};
    for (int z = 0; z < 3; ++z) {
        Mask arc = ring(c, 70, 50, kControl, kControl);
        intersect(arc, fill(pie(c, 80, 180 + 60 * z, 240 + 60 * z), kControl, kControl));
        paint(p, arc, zones[z]);
    }
    const double a = -50 * kDeg;
    paint(p, strokes({c, {c.x + std::cos(a) * 58, c.y + std::sin(a) * 58}}, 6, kControl, kControl),
          kInk);
    fillDisc(p, c, 11, kInk);
    return p;
}

Pixmap dice() {
    Pixmap p = tile();
    auto die = [&](Rect r, int pips) {
        paint(p, fill(roundRect(r, 14), kControl, kControl), Color::hex(0x1A2A40));
        const Rect in{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
        paint(p, fill(roundRect(in, 12), kControl, kControl), kInk);
        const double cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        const double o = r.width() * 0.26, pr = r.width() * 0.09;
        const Color pip = Color::hex(0x1A2A40);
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
    die({92, 40, 172, 120}, 3);
    return p;
}

Pixmap monitor() {
    Pixmap p = tile();
    paint(p, fill(roundRect({34, 48, 166, 134}, 8), kControl, kControl), kInk);
    paintVertical(p, box({44, 58, 156, 124}, kControl, kControl), Color::hex(0x7FD3FF),
                  Color::hex(0x2A7FBF));
    fillRect(p, {92, 134, 108, 152}, kInk);
    paint(p, fill(roundRect({66, 150, 134, 162}, 5), kControl, kControl), kInk);
    return p;
}

Pixmap speaker() {
    Pixmap p = tile();
    fillContour(p, polygon({{40, 82}, {70, 82}, {104, 52}, {104, 148}, {70, 118}, {40, 118}}),
                kInk);
    const Vec2 c{104, 100};
    for (double r : {34.0, 56.0}) {
        Mask wave = ring(c, r + 5, r - 5, kControl, kControl);
        intersect(wave, fill(pie(c, 90, -45, 45), kControl, kControl));
        paint(p, wave, kInk);
    }
    return p;
}

Pixmap backButton() {
    Pixmap p = wordButton(240, 110, Color::hex(0xD9472B), "BACK", 80);
    drawArrowLeft(p, {54, 55}, 52, kWhite);
    return p;
}

Pixmap ratingStar(double share) {
    Pixmap p(60, 60);
    drawRatingStar(p, {30, 30}, 28, share);
    return p;
}

}  // namespace

void addSettingsImages(AssetRegistry& assets) {
    assets.addImage("playduration", [=] { return centred(stopwatch()); });
    assets.addImage("difficultybutton", [=] { return centred(gauge()); });
    assets.addImage("randomgroupsbutton", [=] { return centred(dice()); });
    assets.addImage("resolutionbutton", [=] { return centred(monitor()); });
    assets.addImage("soundbutton", [=] { return centred(speaker()); });
    assets.addImage("settingsback", [=] { return centred(backButton()); });
    assets.addImage("star", [=] { return centred(ratingStar(1)); });
    assets.addImage("halfstar", [=] { return centred(ratingStar(0.5)); });
    assets.addImage("emptystar", [=] { return centred(ratingStar(0)); });
}

}  // namespace aircup::art
