/*
 * Draws text as round-capped strokes from a small built-in table of letters on a grid.
 * textSegments turns each character into pairs of points, which strokes() makes into one mask for
 * the whole text; drawText centres that and paints it, with an optional outline beneath. textWidth
 * uses the same advance as textSegments, and the two must stay in step or centring and fitHeight
 * go wrong.
 */
#include "assets/strokefont.hpp"

#include <algorithm>
#include <array>
#include <cctype>

#include "assets/raster.hpp"

namespace aircup::art {

namespace {

struct Glyph {
    char c;
    // Polylines of grid points "xy" (x 0-8, y 0-9 then A-C for 10-12), ';' lifts the pen.
    std::string_view strokes;
};

constexpr std::array kGlyphs = {
    Glyph{'A', "0C 40 8C;17 77"},
    Glyph{'B', "0C 00 50 72 74 56 06;56 78 7A 5C 0C"},
    Glyph{'C', "81 60 20 02 0A 2C 6C 8B"},
    Glyph{'D', "00 0C 4C 7A 72 40 00"},
    Glyph{'E', "80 00 0C 8C;06 56"},
    Glyph{'F', "80 00 0C;06 56"},
    Glyph{'G', "81 60 20 02 0A 2C 6C 8A 86 46"},
    Glyph{'H', "00 0C;80 8C;06 86"},
    Glyph{'I', "20 60;40 4C;2C 6C"},
    Glyph{'J', "30 80;60 6A 4C 2C 0A"},
    Glyph{'K', "00 0C;80 07;25 8C"},
    Glyph{'L', "00 0C 8C"},
    Glyph{'M', "0C 00 47 80 8C"},
    Glyph{'N', "0C 00 8C 80"},
    Glyph{'O', "20 60 82 8A 6C 2C 0A 02 20"},
    Glyph{'P', "0C 00 60 82 84 66 06"},
    Glyph{'Q', "20 60 82 8A 6C 2C 0A 02 20;59 8C"},
    Glyph{'R', "0C 00 60 82 84 66 06;46 8C"},
    Glyph{'S', "81 60 20 02 04 26 66 88 8A 6C 2C 0B"},
    Glyph{'T', "00 80;40 4C"},
    Glyph{'U', "00 0A 2C 6C 8A 80"},
    Glyph{'V', "00 4C 80"},
    Glyph{'W', "00 2C 45 6C 80"},
    Glyph{'X', "00 8C;80 0C"},
    Glyph{'Y', "00 46 80;46 4C"},
    Glyph{'Z', "00 80 0C 8C"},
    Glyph{'0', "20 60 82 8A 6C 2C 0A 02 20;71 1B"},
    Glyph{'1', "22 40 4C;2C 6C"},
    Glyph{'2', "02 20 60 82 84 0C 8C"},
    Glyph{'3', "02 20 60 82 84 66 36;66 88 8A 6C 2C 0A"},
    Glyph{'4', "60 08 88;60 6C"},
    Glyph{'5', "80 00 05 65 87 8A 6C 0C"},
    Glyph{'6', "70 30 03 0A 2C 6C 8A 87 65 05"},
    Glyph{'7', "00 80 2C"},
    Glyph{'8', "20 60 82 84 66 26 04 02 20;26 08 0A 2C 6C 8A 88 66"},
    Glyph{'9', "87 27 05 02 20 60 82 89 5C 1C"},
    Glyph{'!', "40 48;4B 4C"},
    Glyph{'?', "02 20 60 82 84 46 48;4B 4C"},
    Glyph{'-', "16 76"},
    Glyph{'.', "3B 4C"},
};

constexpr double kGrid = 12;     // grid units per cap height
constexpr double kAdvance = 11;  // grid units from one letter to the next

// Expects only digits and capital letters, as the table holds: '7' gives 7 and 'C' gives 12.
int gridValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return c - 'A' + 10;
}

const Glyph* find(char c) {
    // The table has capitals only, so lower case is folded. The cast matters because toupper is
    // undefined for negative char values.
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const auto& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

// Turns polylines into separate segments, repeating each inner point. "00 0C 8C" yields
// (0,0)-(0,12) and (0,12)-(8,12), four points in all. A point with no neighbour in its polyline
// adds nothing.
void appendGlyph(const Glyph& g, Vec2 origin, double unit, std::vector<Vec2>& out) {
    bool havePrev = false;
    Vec2 prev;
    std::size_t i = 0;
    const auto s = g.strokes;
    while (i < s.size()) {
        if (s[i] == ';') {
            // Forgetting the previous point stops a segment from joining two polylines.
            havePrev = false;
            ++i;
        } else if (s[i] == ' ') {
            ++i;
        } else if (i + 1 < s.size() && s[i + 1] != ' ' && s[i + 1] != ';') {
            const Vec2 p{origin.x + gridValue(s[i]) * unit, origin.y + gridValue(s[i + 1]) * unit};
            if (havePrev) {
                out.push_back(prev);
                out.push_back(p);
            }
            prev = p;
            havePrev = true;
            i += 2;
        } else {
            // Steps over a character without a partner, so the loop still advances.
            ++i;
        }
    }
}

}  // namespace

std::vector<Vec2> textSegments(std::string_view text, Vec2 origin, double height, double spacing) {
    const double unit = height / kGrid;
    std::vector<Vec2> out;
    double x = origin.x;
    for (char c : text) {
        // A character missing from the table, such as a space, draws nothing but still takes up
        // its advance.
        if (const Glyph* g = find(c)) appendGlyph(*g, {x, origin.y}, unit, out);
        x += kAdvance * unit * spacing;
    }
    return out;
}

double textWidth(std::string_view text, double height, double spacing) {
    // Needed because size() - 1 would wrap around for an empty text.
    if (text.empty()) return 0;
    const double unit = height / kGrid;
    // The last letter adds its 8 grid units rather than a full advance: four letters at height 12
    // and spacing 1 measure 3 * 11 + 8 = 41. The thickness of the strokes is not included.
    return ((text.size() - 1) * kAdvance * spacing + 8) * unit;
}

void drawText(Pixmap& p, std::string_view text, Vec2 centre, const TextLook& look) {
    const double w = textWidth(text, look.height, look.spacing);
    const Vec2 origin{centre.x - w / 2, centre.y - look.height / 2};
    const auto segs = textSegments(text, origin, look.height, look.spacing);
    const double hw = look.weight * look.height;
    // The wider outline goes first so that the fill covers its middle and leaves `outline` showing
    // on each side.
    if (look.outline > 0)
        paint(p, strokes(segs, hw + look.outline, p.width(), p.height()), look.outlineColor);
    paint(p, strokes(segs, hw, p.width(), p.height()), look.fill);
}

void drawText(Sheet& s, std::string_view text, Vec2 centre, const TextLook& look) {
    // Only height and outline are lengths to convert. The weight is a fraction of the height, so
    // scaling it as well would apply k twice.
    TextLook scaled = look;
    scaled.height = s.len(look.height);
    scaled.outline = s.len(look.outline);
    drawText(s.px, text, s.at(centre), scaled);
}

double fitHeight(std::string_view text, double maxWidth, double maxHeight, const TextLook& look) {
    // Width grows linearly with the height: w(h) = h * (k + 2 * weight) + 2 * outline.
    const double k = textWidth(text, 1, look.spacing);
    const double perUnit = k + 2 * look.weight;
    // Reached with an empty text and zero weight, where the width does not depend on the height.
    if (perUnit <= 0) return maxHeight;
    // Solves w(h) = maxWidth for h. With k = 41/12, weight 0.05, outline 4 and maxWidth 200 this
    // is 192 / 3.517, about 54.6, unless maxHeight is smaller. maxWidth has to exceed twice the
    // outline for a positive height.
    return std::min(maxHeight, (maxWidth - 2 * look.outline) / perUnit);
}

}  // namespace aircup::art
