/*
 * Draws the pictures of the tournament screens, such as medals, buttons, the zoom hint and the
 * banner for a lost match, and registers them by name. A drawing function lays out a Sheet in
 * fixed units, with k pixels per unit, and paints it from back to front, so the order of the paint
 * calls decides what covers what. addTournamentImages stores only makers: nothing is drawn until
 * the registry calls one with a scale, and centred or anchored then settles which point of the
 * sheet is the origin.
 */
#include <algorithm>
#include <cmath>

#include "assets/names.hpp"
#include "assets/parts.hpp"
#include "assets/raster.hpp"
#include "assets/strokefont.hpp"
#include "assets/ui.hpp"

namespace aircup::art {

namespace {

// Tap areas the screens test: the forfeit button and the hint's dismiss button fill them.
constexpr int kTapW = 280, kTapH = 180;
// The lens outline is drawn at 1/0.711 of its size over an inset 540 units high; 3:2 like the
// magnifier's two inset sizes.
constexpr int kOutlineW = 576, kOutlineH = 384;
constexpr int kMagnifier = 64;

Sheet versus(double k) {
    constexpr int size = 100;
    Sheet p(size, size, k);
    const Vec2 c{50, 50};
    fillDisc(p, c, 49, Color::hex(0x5A0A0A));
    paintVertical(p, disc(p, c, 45), Color::hex(0xF0403A), Color::hex(0xA01010));
    // The ring takes the outer 5 units of the red disc, and the 4 units of the first disc beyond
    // it stay visible as a dark rim.
    fillRing(p, c, 45, 40, Color::hex(0xFFD24A));
    TextLook look;
    look.height = 34;
    look.weight = 0.12;
    look.outline = 2.5;
    look.outlineColor = Color::hex(0x3A0000);
    drawText(p, "VS", c, look);
    return p;
}

// This pair is enough for a whole medal: rim, ring, digit and digit outline are shades of the two,
// so another medal needs no further colours.
struct MedalColors {
    Color light, dark;
};

// A medal on a ribbon; the top of the ribbon tucks under the paddle face drawn above it.
Sheet medal(MedalColors m, int place, double k) {
    constexpr int w = 150, h = 170;
    Sheet p(w, h, k);
    fillContour(p, polygon({{22, 0}, {62, 0}, {92, 100}, {58, 110}}), Color::hex(0x1F4FB0));
    // The mirror image of the first strap about x = 75, so 22 becomes 128 and 62 becomes 88.
    fillContour(p, polygon({{128, 0}, {88, 0}, {58, 100}, {92, 110}}), Color::hex(0xD02030));
    // Painted after both straps, so the pale stripe of the first also runs over the second where
    // they cross.
    fillContour(p, polygon({{36, 0}, {48, 0}, {78, 100}, {68, 104}}), withAlpha(kWhite, 0.7));
    const Vec2 c{75, 112};
    // Reaches up to y = 56 and so hides the lower ends of the straps, which stop at 110. The 3
    // units it has beyond the face form the rim.
    fillDisc(p, c, 56, shade(m.dark, 0.7));
    paintWith(p.px, disc(p, c, 53), [&](int x, int y) {
        // x and y are pixels, so dividing by the sheet's scale keeps the gradient the same at any
        // k. The 106 is twice the face's radius: t is 0 at the leftmost point, 0.5 at the centre
        // and 1 at the rightmost point.
        const double t = ((x / p.k - c.x) + (y / p.k - c.y)) / 106.0 + 0.5;
        return mix(m.light, m.dark, t);
    });
    fillRing(p, c, 42, 38, withAlpha(shade(m.dark, 0.8), 0.8));
    TextLook look;
    look.height = 36;
    look.weight = 0.13;
    look.fill = shade(m.light, 1.2);
    look.outline = 2;
    look.outlineColor = shade(m.dark, 0.6);
    // A single character is made from the number, so place has to be from 0 to 9.
    drawText(p, std::string(1, static_cast<char>('0' + place)), c, look);
    fillDisc(p, {c.x - 24, c.y - 26}, 10, withAlpha(kWhite, 0.45));
    return p;
}

Sheet forfeit(double k) {
    Sheet p = buttonFace(kTapW, kTapH, k, Color::hex(0x8A8F98), 34);
    drawWhiteFlag(p, {140, 78}, 96);
    TextLook look;
    look.height = 26;
    look.weight = 0.11;
    look.outline = 2;
    look.outlineColor = Color::hex(0x30343A);
    drawText(p, "FORFEIT", {140, 148}, look);
    return p;
}

Sheet gotIt(double k) {
    Sheet p = wordButton(kTapW, kTapH, k, Color::hex(0x2E9E3E), "GOT IT", 90);
    drawCheck(p, {62, 90}, 70, kWhite);
    return p;
}

// The zoom hint: a lens over a little bracket, and a finger that holds it.
Sheet holdLens(double k) {
    constexpr int size = 360;
    Sheet p(size, size, k);
    fillDisc(p, {150, 150}, 118, withAlpha(Color::hex(0xBFE6FF), 0.35));
    // This k counts rows and hides the scale parameter, which the sheet has already taken. The
    // rows start at y = 105, 135, 165 and 195.
    for (int k = 0; k < 4; ++k) {
        const double y = 105 + k * 30.0;
        fillRect(p, {90, y, 130, y + 18}, withAlpha(kWhite, 0.85));
        fillRect(p, {170, y, 210, y + 18}, withAlpha(kWhite, 0.85));
    }
    drawMagnifier(p, {180, 180}, 330, kWhite);
    return p;
}

Sheet holdFinger(double k) {
    constexpr int size = 360;
    Sheet p(size, size, k);
    const Vec2 tip{180, 180};
    // Two rings, from 23 to 29 and from 41 to 47 units around the fingertip. They come before the
    // hand, which then covers part of them.
    for (double r : {26.0, 44.0})
        fillRing(p, tip, r + 3, r - 3, withAlpha(Color::hex(0xFFE45C), 0.9));
    const Color skin = Color::hex(0xF2C9A0), edge = Color::hex(0x8A5A3A);
    const std::vector<Contour> hand{
        roundRect({166, 170, 198, 260}, 16), roundRect({150, 236, 250, 330}, 34),
        roundRect({196, 222, 222, 268}, 12), roundRect({220, 230, 246, 272}, 12)};
    const Mask m = fill(p, hand);
    // The same four shapes grown by 4 units on each side, corner radii included. Painting them all
    // in the edge colour before the skin leaves an outline around the whole hand and no lines
    // where its parts overlap.
    paint(p,
          fill(p, std::vector<Contour>{roundRect({162, 166, 202, 264}, 20),
                                       roundRect({146, 232, 254, 334}, 38),
                                       roundRect({192, 218, 226, 272}, 16),
                                       roundRect({216, 226, 250, 276}, 16)}),
          edge);
    paint(p, m, skin);
    return p;
}

Sheet lensOutline(double k) {
    Sheet p(kOutlineW, kOutlineH, k);
    const Rect r{0, 0, double(kOutlineW), double(kOutlineH)};
    // Cutting out the shape inset by 7 units leaves only a frame, so the middle of the sheet stays
    // transparent.
    Mask frame = fill(p, roundRect(r, 18));
    subtract(frame, fill(p, roundRect({7, 7, kOutlineW - 7.0, kOutlineH - 7.0}, 12)));
    paint(p, frame, Color::hex(0x1C2A3A));
    // A light line from 2 to 5 units inside the edge, with 2 units of the dark frame left on
    // either side.
    Mask inner = fill(p, roundRect({2, 2, kOutlineW - 2.0, kOutlineH - 2.0}, 16));
    subtract(inner, fill(p, roundRect({5, 5, kOutlineW - 5.0, kOutlineH - 5.0}, 13)));
    paint(p, inner, Color::hex(0xF2F4F8));
    return p;
}

Sheet magnifierIcon(double k) {
    Sheet p = buttonFace(kMagnifier, kMagnifier, k, Color::hex(0x2F6FD0), 14);
    drawMagnifier(p, {32, 32}, 46, kWhite);
    return p;
}

Sheet quitButton(double k) {
    Sheet p = wordButton(240, 110, k, Color::hex(0xC0392B), "QUIT", 78);
    drawCross(p, {52, 55}, 34, kWhite, 6);
    return p;
}

Sheet lostBanner(double k) {
    constexpr int w = 700, h = 240;
    Sheet p(w, h, k);
    paintVertical(p, fill(p, roundRect({2, 2, w - 2.0, h - 2.0}, 40)), Color::hex(0x3A1010),
                  Color::hex(0x1A0505));
    fillRing(p, {110, 120}, 70, 58, Color::hex(0xE04030));
    drawCross(p, {110, 120}, 60, Color::hex(0xE04030), 9);
    TextLook look;
    look.weight = 0.1;
    look.fill = Color::hex(0xF4F4F4);
    look.outline = 3;
    look.outlineColor = kBlack;
    // The outline must be set by now, since fitHeight counts it in the width. The text gets w -
    // 250 = 450 units centred on x = 430, so it spans at most 205 to 655 and clears the ring,
    // which ends at 180.
    look.height = fitHeight("MATCH LOST", w - 250, 70, look);
    drawText(p, "MATCH LOST", {w / 2.0 + 80, h / 2.0}, look);
    return p;
}

}  // namespace

// The lambdas take the scale, which selects the ImageMaker overload and lets the registry draw
// these images again at other scales.
void addTournamentImages(AssetRegistry& assets) {
    assets.addImage("vssprite", [=](double k) { return centred(versus(k)); });
    assets.addImage("gold", [=](double k) {
        return centred(medal({Color::hex(0xFFE37A), Color::hex(0xC08A10)}, 1, k));
    });
    assets.addImage("silver", [=](double k) {
        return centred(medal({Color::hex(0xF4F6F8), Color::hex(0x8E959C)}, 2, k));
    });
    assets.addImage("bronze", [=](double k) {
        return centred(medal({Color::hex(0xF0B27A), Color::hex(0x8A4A1E)}, 3, k));
    });
    // Drawn at the mirrored quit position, which is the tap area's top-right corner.
    assets.addImage("spr_ff", [=](double k) { return anchored(forfeit(k), {double(kTapW), 0}); });
    assets.addImage("spr_gotit", [=](double k) { return centred(gotIt(k)); });
    assets.addImage("spr_holdtozoom", [=](double k) { return centred(holdLens(k)); });
    assets.addImage("spr_holdtozoom2", [=](double k) { return centred(holdFinger(k)); });
    assets.addImage("spr_outline", [=](double k) { return anchored(lensOutline(k), {0, 0}); });
    assets.addImage("magnifier", [=](double k) { return anchored(magnifierIcon(k), {0, 0}); });
    assets.addImage("quit_obj", [=](double k) { return centred(quitButton(k)); });
    assets.addImage("yesobj", [=](double k) {
        return centred(wordButton(300, 160, k, Color::hex(0xC0392B), "YES"));
    });
    assets.addImage("gotowc", [](double k) {
        Sheet back = wordButton(300, 120, k, Color::hex(0x2F6FD0), "CUP", 96);
        // wordButton keeps 96 units free at the left, and the arrow takes 34 to 90 of them.
        drawArrowLeft(back, {62, 60}, 56, kWhite);
        return centred(std::move(back));
    });
    assets.addImage(std::string(assets::kLostBanner),
                    [=](double k) { return centred(lostBanner(k)); });
}

}  // namespace aircup::art
