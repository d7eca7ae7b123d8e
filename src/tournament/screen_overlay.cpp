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
// The gradient alone stands out from the grass by 2.3:1 at best, and by nothing where its red
// meets the lighter bands; a near-black rim around every letter stands out by 4.9:1 from the
// darkest band, and keeps the figures whole over a paddle.
constexpr Color kOutlineColor = Color::hex(0x070A14);
constexpr double kOutlineWidth = 3.5;  // times m, and the text's own scale
constexpr int kOutlineSteps = 8;       // copies around each letter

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

void outlinedText(Draw& d, std::string_view font, double x, double y, const std::string& text,
                  const TextStyle& style, double width) {
    TextStyle rim = style;
    rim.colors = corners(kOutlineColor);
    for (int k = 0; k < kOutlineSteps; ++k) {
        const double a = 2 * M_PI * k / kOutlineSteps;
        d.text(font, x + width * std::cos(a), y + width * std::sin(a), text, rim);
    }
    d.text(font, x, y, text, style);
}

}  // namespace

void drawMatchOverlay(Game& game, Draw& d, const Planner& p) {
    const OverlayFace& face = layoutOf(game) == Layout::Small ? kSmallFace : kLargeFace;
    const double w = game.screenSize().x;
    const double rim = kOutlineWidth * face.m;

    const double r = minutesLeft(p);
    if (approxGt(r, 0)) {
        if (p.tm)
            outlinedText(d, face.font, w / 2, kClockY * face.m, "Timer paused",
                         overlayStyle(HAlign::Center, kPausedScale), rim * kPausedScale);
        else
            outlinedText(d, face.font, w / 2, kClockY * face.m, screen::number(r),
                         overlayStyle(HAlign::Center), rim);
    }

    // The colon stays on the centre line whatever the two numbers are.
    const std::string left = screen::number(p.enemyscore);
    const double x = w / 2 - d.textSize(face.font, left).x - d.textSize(face.font, ":").x / 2;
    outlinedText(d, face.font, x, kScoreY * face.m, left + ":" + screen::number(p.playerscore),
                 overlayStyle(HAlign::Left), rim);
}

}  // namespace aircup
