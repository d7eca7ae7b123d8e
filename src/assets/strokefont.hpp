#pragma once

#include <string_view>
#include <vector>

#include "assets/sheet.hpp"
#include "engine/geometry.hpp"
#include "engine/pixmap.hpp"

namespace aircup::art {

// A small vector stroke alphabet (capitals, digits, a few signs) for the words that are part of
// an image, such as "VS" or "GOT IT". Glyphs sit on an 8 x 12 grid; letters are 12 grid units
// tall and advance 11 units.
struct TextLook {
    double height = 40;    // cap height in pixels
    double weight = 0.09;  // stroke half width as a share of the height
    Color fill = kWhite;
    double outline = 0;  // pixels of outline around the strokes, 0 for none
    Color outlineColor = kBlack;
    double spacing = 1;  // scales the advance between letters
};

// Line segments (pairs of points) of the text with its top-left corner at `origin`.
std::vector<Vec2> textSegments(std::string_view text, Vec2 origin, double height,
                               double spacing = 1);
// Width of the strokes' centre lines (without the stroke width).
double textWidth(std::string_view text, double height, double spacing = 1);

// Draws the text centred on `centre`, in the pixmap's pixels or the sheet's units.
void drawText(Pixmap& p, std::string_view text, Vec2 centre, const TextLook& look);
void drawText(Sheet& s, std::string_view text, Vec2 centre, const TextLook& look);
// The largest cap height at which the text, with its outline, fits into `maxWidth`, at most
// `maxHeight`.
double fitHeight(std::string_view text, double maxWidth, double maxHeight, const TextLook& look);

}  // namespace aircup::art
