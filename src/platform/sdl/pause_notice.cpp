/*
 * Dims the whole display, lays a band across its middle and centres two lines of text on it, in
 * that order since each covers the last, all sized by one unit taken from the display.
 */
#include "platform/sdl/pause_notice.hpp"

#include <algorithm>

#include "platform/sdl/modal_dialog.hpp"

namespace aircup::sdl {

namespace {

constexpr const char* kTitle = "Paused";
constexpr const char* kHint = "P, Start, a tap or a click plays on";
constexpr double kBandHeight = 220;  // in units of a 1080-pixel-high display
constexpr double kTitleScale = 2.2;
constexpr double kHintScale = 0.8;
constexpr double kVeilAlpha = 0.45;
constexpr double kBandAlpha = 0.75;

}  // namespace

void drawPauseNotice(Draw& d, Vec2 display) {
    // The tighter side decides: 1920x1080 gives 1 (height 1, width 1.6), 600x1080 gives 0.5, and
    // tiny displays stop at 0.25.
    const double u = std::max(0.25, std::min(display.y / 1080, display.x / 1200));
    const double midY = display.y / 2;
    d.rect({0, 0, display.x, display.y}, corners(kBlack), kVeilAlpha);
    d.rect({0, midY - kBandHeight / 2 * u, display.x, midY + kBandHeight / 2 * u},
           corners(Color::hex(0x0B2A4A)), kBandAlpha);
    TextStyle s;
    s.halign = HAlign::Center;
    s.valign = VAlign::Middle;
    s.colors = corners(kWhite);
    s.xscale = s.yscale = kTitleScale * u;
    d.text(ModalDialog::kFont, display.x / 2, midY - 30 * u, kTitle, s);
    s.xscale = s.yscale = kHintScale * u;
    s.colors = corners(Color::hex(0xC8D6E5));
    d.text(ModalDialog::kFont, display.x / 2, midY + 60 * u, kHint, s);
}

}  // namespace aircup::sdl
