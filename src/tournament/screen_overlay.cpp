#include <cmath>
#include <string>

#include "engine/approx.hpp"
#include "shell/globals.hpp"
#include "shell/layout.hpp"
#include "tournament/screen.hpp"
#include "tournament/screen_parts.hpp"

namespace aircup {

namespace {

struct OverlayFace {
    std::string_view font;
    double m;  // both heights scale with it, as the face does with the layout
};
constexpr OverlayFace kLargeFace{"largerscore", 1.215};
constexpr OverlayFace kSmallFace{"playfont_low", 0.81405};

constexpr double kClockY = 185, kScoreY = 90;  // times m
constexpr double kPausedScale = 0.7;
constexpr double kMatchMinutes = 90;

constexpr Corners kOverlayColors{Color::hex(0xFF0000), Color::hex(0x0000FF), Color::hex(0xFFA040),
                                 Color::hex(0x800080)};

// The clock's remaining share as the minutes left of a 90-minute game: 90 at kick-off, 1 just
// before full time, 0 or less once full time has passed. Reals a hair above a whole minute
// count as that minute.
double minutesLeft(const Planner& p) {
    if (!approxGt(p.playtoframeend, 0)) return 0;
    return std::ceil(kMatchMinutes - kMatchMinutes * p.playtoframe / p.playtoframeend - kTolerance);
}

TextStyle overlayStyle(HAlign h, double scale = 1) {
    TextStyle s;
    s.halign = h;
    s.valign = VAlign::Middle;
    s.xscale = s.yscale = scale;
    s.colors = kOverlayColors;
    return s;
}

}  // namespace

void drawMatchOverlay(Game& game, Draw& d, const Planner& p) {
    const OverlayFace& face = layoutOf(game) == Layout::Small ? kSmallFace : kLargeFace;
    const double w = game.screenSize().x;

    const double r = minutesLeft(p);
    if (approxGt(r, 0)) {
        if (p.tm)
            d.text(face.font, w / 2, kClockY * face.m, "Timer paused",
                   overlayStyle(HAlign::Center, kPausedScale));
        else
            d.text(face.font, w / 2, kClockY * face.m, screen::number(r),
                   overlayStyle(HAlign::Center));
    }

    // The colon stays on the centre line whatever the two numbers are.
    const std::string left = screen::number(p.enemyscore);
    const double x = w / 2 - d.textSize(face.font, left).x - d.textSize(face.font, ":").x / 2;
    d.text(face.font, x, kScoreY * face.m, left + ":" + screen::number(p.playerscore),
           overlayStyle(HAlign::Left));
}

}  // namespace aircup
