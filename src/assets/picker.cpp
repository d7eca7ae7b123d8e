/*
 * Draws the artwork for choosing a nation: the cross over a taken one, buttons, headings, a hint
 * and a placeholder face. Each builder makes a Sheet from the pixel scale k and lays out its
 * shapes in unscaled units, later shapes covering earlier ones. addPickerImages registers a
 * callback for each image name, so a builder runs when its callback is called with a scale. All
 * the images have their origin at the centre, which lets pieces of equal size be laid exactly over
 * each other.
 */
#include <cmath>

#include "assets/names.hpp"
#include "assets/parts.hpp"
#include "assets/raster.hpp"
#include "assets/strokefont.hpp"
#include "assets/ui.hpp"

namespace aircup::art {

namespace {

constexpr int kToggle = 200;  // the player-mode toggle sits beside the settings-like label box

// The mark over a nation already taken, the size of a large paddle face.
Sheet takenCross(double k) {
    constexpr int size = assets::kLargePaddleSize;
    Sheet p(size, size, k);
    const Vec2 c{size / 2.0, size / 2.0};
    // The white cross has to come first: its 0.085 share against the red one's 0.06 leaves a pale
    // border showing around the red. In the other order the white would cover the red.
    drawCross(p, c, size * 0.62, withAlpha(kWhite, 0.9), size * 0.085);
    drawCross(p, c, size * 0.62, Color::hex(0xE01818), size * 0.06);
    return p;
}

Sheet pickButton(double k) {
    Sheet p = wordButton(320, 140, k, Color::hex(0x2E9E3E), "PICK", 100);
    drawCheck(p, {68, 70}, 64, kWhite);
    return p;
}

Sheet banner(int w, int h, double k, Color base, std::string_view text) {
    Sheet p(w, h, k);
    paintVertical(p, fill(p, roundRect({1, 1, w - 1.0, h - 1.0}, h * 0.45)), shade(base, 1.2),
                  shade(base, 0.75));
    // Empty text leaves a bare plate, which is how "groupmtext" gets its background without words.
    if (!text.empty()) {
        TextLook look;
        look.weight = 0.1;
        look.outline = 2;
        look.outlineColor = shade(base, 0.4);
        // The weight and outline are set before this call because fitHeight is handed the look.
        // For the 760 by 100 label it gets a width of 660, keeping the words clear of the rounded
        // ends, and a height of 50.
        look.height = fitHeight(text, w - h, h * 0.5, look);
        drawText(p, text, {w / 2.0, h / 2.0}, look);
    }
    return p;
}

Sheet modeToggle(bool several, double k) {
    Sheet p =
        buttonFace(kToggle, kToggle, k, several ? Color::hex(0xE8862A) : Color::hex(0x3A7BD5), 40);
    if (several) {
        drawPerson(p, {62, 96}, 66, withAlpha(kWhite, 0.85));
        drawPerson(p, {138, 96}, 66, withAlpha(kWhite, 0.85));
        // The front figure goes last so that it overlaps the two behind it, which stand 38 units
        // to either side of the toggle's middle at x = 100.
        drawPerson(p, {100, 104}, 84, kWhite);
    } else {
        drawPerson(p, {100, 100}, 100, kWhite);
    }
    return p;
}

// The first-use hint of several-player mode: players take turns on one device.
Sheet turnsHint(double k) {
    constexpr int w = 680, h = 420;
    Sheet p(w, h, k);
    paint(p, fill(p, roundRect({2, 2, w - 2.0, h - 2.0}, 36)), Color::hex(0xF6F8FC));
    const Color ink = Color::hex(0x1F3F8F);
    const double xs[3] = {140, 340, 540};
    for (double x : xs)
        drawPerson(p, {x, 170}, 120, ink);
    for (int i = 0; i < 2; ++i) {
        // Each arrow sits midway between two neighbours, at x = 240 and 440, reaching from 30
        // units left of that point to 40 right. Moving the figures in xs moves the arrows too.
        const double x = (xs[i] + xs[i + 1]) / 2;
        fillContour(p,
                    polygon({{x - 30, 150},
                             {x + 12, 150},
                             {x + 12, 134},
                             {x + 40, 164},
                             {x + 12, 194},
                             {x + 12, 178},
                             {x - 30, 178}}),
                    Color::hex(0xE8862A));
    }
    TextLook look;
    look.fill = ink;
    look.weight = 0.1;
    look.height = fitHeight("TAKE TURNS", w - 80, 52, look);
    drawText(p, "TAKE TURNS", {w / 2.0, 300}, look);
    // The height is fitted again for the second line, since it belongs to one particular text and
    // width; the rest of the look carries over.
    look.height = fitHeight("ONE NATION EACH", w - 120, 34, look);
    drawText(p, "ONE NATION EACH", {w / 2.0, 366}, look);
    return p;
}

Sheet anonymousNation(double k) {
    constexpr int size = assets::kSmallPaddleSize;
    Sheet p(size, size, k);
    const Vec2 c{size / 2.0, size / 2.0};
    const double r = size / 2.0;
    fillDisc(p, c, r - 0.5, Color::hex(0x4A5058));
    // The lighter disc leaves 0.13 of the radius as a rim, which is 0.065 of the diameter and so
    // matches kRimShare in nations.cpp. Keep the two in step so this face lines up with the small
    // nation faces.
    paintVertical(p, disc(p, c, r * 0.87), Color::hex(0xB8BEC6), Color::hex(0x7A828C));
    TextLook look;
    look.height = r * 0.9;
    look.weight = 0.12;
    look.outline = 3;
    look.outlineColor = Color::hex(0x30343A);
    drawText(p, "?", c, look);
    return p;
}

}  // namespace

void addPickerImages(AssetRegistry& assets) {
    assets.addImage("redcorss", [=](double k) { return centred(takenCross(k)); });
    assets.addImage("pickbutton", [=](double k) { return centred(pickButton(k)); });
    assets.addImage("pickerlabel", [=](double k) {
        return centred(banner(760, 100, k, Color::hex(0x1F3F8F), "CHOOSE YOUR NATION"));
    });
    assets.addImage("spr_singleplayer", [=](double k) { return centred(modeToggle(false, k)); });
    assets.addImage("spr_multiplayer", [=](double k) { return centred(modeToggle(true, k)); });
    assets.addImage("spr_tutorialmult", [=](double k) { return centred(turnsHint(k)); });
    // The preview heading: a plate, and its words drawn over it.
    assets.addImage("groupmtext", [=](double k) {
        return centred(banner(440, 64, k, Color::hex(0x1F3F8F), ""));
    });
    assets.addImage("groupmtext2", [](double k) {
        // The words use the same 440 by 64 sheet as the plate above and are drawn at its middle,
        // so both images placed at one point line up.
        Sheet words(440, 64, k);
        TextLook look;
        look.weight = 0.1;
        look.outline = 2;
        look.outlineColor = Color::hex(0x0C1A40);
        look.height = fitHeight("YOUR GROUP", 380, 34, look);
        drawText(words, "YOUR GROUP", {220, 32}, look);
        return centred(std::move(words));
    });
    assets.addImage(std::string(assets::kAnonymousNation),
                    [=](double k) { return centred(anonymousNation(k)); });
}

}  // namespace aircup::art
