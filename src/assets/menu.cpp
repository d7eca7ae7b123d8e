/*
 * Draws the main menu's pictures and registers them under the names by which they are looked up.
 * addMenuImages stores a function for each image that takes a scale k and draws at it, so the
 * drawing code works in fixed layout units and leaves the scaling to the Sheet. titleBadge is the
 * exception: it takes a size in pixels and scales its own measures, which lets the icon code call
 * it directly.
 */
#include <algorithm>
#include <cmath>

#include "assets/badge.hpp"
#include "assets/names.hpp"
#include "assets/parts.hpp"
#include "assets/raster.hpp"
#include "assets/strokefont.hpp"
#include "assets/ui.hpp"

namespace aircup::art {

namespace {

constexpr Color kPlayGreen = Color::hex(0x2E9E3E);
constexpr Color kSettingsBlue = Color::hex(0x2F6FD0);
constexpr Color kGold = Color::hex(0xF2C230);
constexpr int kMenuButtonW = 480, kMenuButtonH = 170;

Sheet iconButton(Color base, std::string_view word, bool play, double k) {
    // Strip at the button's left for the icon, 161.5 units wide. The icon's centre lies at 62% of
    // it, about x = 100, nearer the word than the middle would be.
    const double iconRoom = kMenuButtonH * 0.95;
    Sheet p = wordButton(kMenuButtonW, kMenuButtonH, k, base, word, iconRoom);
    const Vec2 icon{iconRoom * 0.62, kMenuButtonH / 2.0};
    if (play) {
        drawPlay(p, icon, kMenuButtonH * 0.42, kWhite);
    } else {
        drawGear(p, icon, kMenuButtonH * 0.5, kWhite, shade(base, 0.9));
    }
    return p;
}

// The headline's first image: a ball with speed lines.
Sheet headlineBall(double k) {
    // The speed lines run from x = 6 to 60, while the ball reaches left to x = 33. It is drawn
    // after them so that it hides their inner ends.
    Sheet p(180, 180, k);
    std::vector<Vec2> trail;
    for (int i = 0; i < 3; ++i) {
        const double y = 62 + i * 28.0;
        trail.push_back({6, y});
        trail.push_back({60, y});
    }
    paint(p, strokes(p, trail, 5), withAlpha(kWhite, 0.8));
    drawFootball(p, {105, 90}, 72);
    return p;
}

// The second headline image, drawn at twice its size beside the first: the game's name.
Sheet headlineTitle(double k) {
    Sheet p(270, 80, k);
    TextLook look;
    look.fill = kGold;
    look.outline = 3;
    look.outlineColor = Color::hex(0x402800);
    look.weight = 0.1;
    look.spacing = 1.05;
    // The height is fitted last because fitHeight is handed the look, with its outline, weight and
    // spacing already set.
    look.height = fitHeight("AIR CUP", 262, 60, look);
    drawText(p, "AIR CUP", {135, 40}, look);
    return p;
}

// The image shown through the gloss shader: a trophy.
Sheet trophy(double k) {
    constexpr int w = 300, h = 380;
    Sheet p(w, h, k);
    const Color top = Color::hex(0xFFE680), bottom = Color::hex(0xB07800);
    std::vector<Contour> cup{polygon({{60, 30}, {240, 30}, {240, 100}, {60, 100}}),
                             pie({150, 100}, 90, 0, 180),
                             polygon({{132, 180}, {168, 180}, {176, 270}, {124, 270}})};
    Mask body = fill(p, cup);
    // The handles are built apart from the cup because the box that cuts off their inner halves, x
    // from 60 to 240, would erase the cup too. Joined afterwards, cup and handles share a single
    // gradient.
    Mask handles = ring(p, {60, 105}, 48, 30);
    unite(handles, ring(p, {240, 105}, 48, 30));
    subtract(handles, box(p, {60, 0, 240, double(h)}));
    unite(body, handles);
    paintVertical(p, body, top, bottom);
    // Each part of the base overlaps the one above by 2 units, 268 against 270 and 298 against
    // 300, so no gap shows at the joins.
    paintVertical(p, fill(p, roundRect({92, 268, 208, 300}, 8)), Color::hex(0xE8B830), bottom);
    paintVertical(p, fill(p, roundRect({70, 298, 230, 370}, 12)), Color::hex(0x5A3A1A),
                  Color::hex(0x2E1C0C));
    fillRect(p, {88, 318, 212, 350}, Color::hex(0xE0B040));
    // Polished highlights.
    paint(p, fill(p, polygon({{84, 40}, {104, 40}, {104, 150}, {90, 120}})),
          withAlpha(kWhite, 0.45));
    fillContour(p, star({150, 105}, 34, 14, 5), Color::hex(0xFFF4C0));
    return p;
}

}  // namespace

Pixmap titleBadge(int size) {
    // The design is 240 units across. The sheet gets no scale, so every length below is multiplied
    // by k here.
    const double k = size / 240.0;
    Sheet p(size, size);
    const Vec2 c{size / 2.0, size / 2.0};
    paintVertical(p, fill(p, star(c, 118 * k, 100 * k, 24)), Color::hex(0xFFE27A),
                  Color::hex(0xC98A00));
    fillDisc(p, c, 92 * k, Color::hex(0x1F3F8F));
    fillRing(p, c, 92 * k, 84 * k, Color::hex(0xFFE27A));
    drawFootball(p, c, 62 * k);
    for (int i = 0; i < 5; ++i) {
        // Angles run from -140 to -40 degrees in steps of 25, an arc centred on the top. At radius
        // 73 the stars span 65 to 81, between the ball's edge at 62 and the ring's inner edge at
        // 84.
        const double a = (-90 - 50 + 25 * i) * 3.14159265358979 / 180;
        const Vec2 sc{c.x + std::cos(a) * 73 * k, c.y + std::sin(a) * 73 * k};
        fillContour(p, star(sc, 8 * k, 3.4 * k, 5), kGold);
    }
    // px is a member, so a plain return would copy it.
    return std::move(p.px);
}

void addMenuImages(AssetRegistry& assets) {
    assets.addImage("playbutton",
                    [=](double k) { return centred(iconButton(kPlayGreen, "PLAY", true, k)); });
    assets.addImage("settingsbutton", [=](double k) {
        return centred(iconButton(kSettingsBlue, "SETTINGS", false, k));
    });
    // Plain faces for menus that write their own label over the button.
    assets.addImage("spr_play", [=](double k) {
        return centred(buttonFace(kMenuButtonW, kMenuButtonH, k, kPlayGreen, 48));
    });
    assets.addImage("spr_settings", [=](double k) {
        return centred(buttonFace(kMenuButtonW, kMenuButtonH, k, kSettingsBlue, 48));
    });
    assets.addImage("Headline", [=](double k) { return centred(headlineBall(k)); });
    assets.addImage(std::string(assets::kHeadlineSecond),
                    [=](double k) { return centred(headlineTitle(k)); });
    // The badge is drawn at any size in pixels: at the scale's size it is the scaled badge.
    assets.addImage("obj2014", [=](double k) {
        // Centre and size stay in layout units whatever k is; only the pixel count follows the
        // scale.
        constexpr Vec2 size{double(kBadgeSize), double(kBadgeSize)};
        return ImageAsset(titleBadge(pixelsFor(kBadgeSize, k)), {size.x / 2, size.y / 2}, size);
    });
    assets.addImage("shinyexperiment", [=](double k) { return centred(trophy(k)); });
}

}  // namespace aircup::art
