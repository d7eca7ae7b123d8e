/*
 * Describes 32 national flags as constant data: a field colour and a short list of coloured shapes
 * for each. The small builder functions put their arguments into the slots of Shape::v in the
 * order its Op expects, and flag() copies the shapes into a fixed array and counts them. The order
 * of the list matters, because later shapes lie over earlier ones and a clip affects only what
 * follows it. Everything is constexpr, so the whole table is worked out by the compiler and needs
 * no set-up at run time.
 */
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace aircup::art::flags {

// Flags are drawn from shapes on a 1.5 x 1 field (x to the right, y down, units of the flag's
// height), so that one description serves every size from the table flag to the paddle face.
enum class Op : std::uint8_t {
    Rect,      // x0 y0 x1 y1
    Disc,      // cx cy r
    Ring,      // cx cy r halfWidth
    // innerShare is the radius of the notches as a share of r: a star with r 0.15 and a share of
    // 0.47 has its notches about 0.07 from the centre.
    Star,      // cx cy r innerShare points rotationDeg
    Poly,      // four corners x0 y0 ... x3 y3 (a triangle repeats its last corner)
    Band,      // x0 y0 x1 y1 halfWidth: a straight strip with square ends
    Pie,       // cx cy r fromDeg toDeg
    Crescent,  // cx cy r dx dy r2: the disc less a second disc shifted by (dx, dy)
    StarLine,  // x0 y0 x1 y1 count r: five-pointed stars evenly along a line
    StarGrid,  // x0 y0 x1 y1 cols rows r: staggered rows of cols and cols - 1 stars
    Checker,   // x0 y0 x1 y1 cols rows: squares of color and color2, color first
    Bars,      // cx cy angleDeg length halfWidth count gap: parallel bars
    ClipRect,  // x0 y0 x1 y1: later shapes only inside
    ClipDisc,  // cx cy r
    NoClip,
};

// One drawing step. The meaning of v depends wholly on op, so a shape is best made with the
// builders below, which keep the slots in the order listed at Op.
struct Shape {
    Op op = Op::NoClip;
    std::uint32_t color = 0;
    // Set by checker() alone; the other builders leave it 0.
    std::uint32_t color2 = 0;
    // Eight slots are just enough for the four corners of a Poly. Slots a builder does not fill
    // are 0, and counts such as points, cols or rows are stored as floats too.
    std::array<float, 8> v{};
};

// The longest list, Australia's, has 16 shapes. A list of more than 20 would index past the array
// while the constant table is evaluated, which the compiler rejects.
inline constexpr int kMaxShapes = 20;

// One nation's flag. The field colour shows wherever no shape covers it: Belgium's yellow middle
// is bare field between a black and a red third.
struct Flag {
    std::string_view nation;
    std::uint32_t field = 0;
    // The point of the field (across, 0 to 1.5) that a round crop centres on; hoist-side
    // emblems pull it left, down to 0.6, where the hoist still reaches the crop's edge.
    float focus = 0.75f;
    // How many entries at the front of shapes are in use; the rest stay default NoClip entries.
    int count = 0;
    std::array<Shape, kMaxShapes> shapes{};
};

// focus comes last so that flags with a centred design can leave it out and get 0.75, the middle
// of the 1.5 wide field.
constexpr Flag flag(std::string_view nation, std::uint32_t field, std::initializer_list<Shape> s,
                    float focus = 0.75f) {
    Flag f{nation, field, focus, 0, {}};
    // Keeps the listed order, which is the painting order, and leaves count at the number of
    // shapes copied.
    for (const Shape& shape : s)
        f.shapes[f.count++] = shape;
    return f;
}

// Takes two opposite corners, left and top first, not a width and height. From 0, 0 to 0.5, 1 is
// the left third of the field.
constexpr Shape rect(std::uint32_t c, float x0, float y0, float x1, float y1) {
    return {Op::Rect, c, 0, {x0, y0, x1, y1}};
}
// The radius is in flag heights, so Japan's 0.3 makes a disc 0.6 of the height across.
constexpr Shape disc(std::uint32_t c, float cx, float cy, float r) {
    return {Op::Disc, c, 0, {cx, cy, r}};
}
// r is the middle of the line, and hw goes to either side of it: r 0.2 with hw 0.03 covers 0.17 to
// 0.23 from the centre.
constexpr Shape ring(std::uint32_t c, float cx, float cy, float r, float hw) {
    return {Op::Ring, c, 0, {cx, cy, r, hw}};
}
// The default inner share of 0.382 is that of the regular five-pointed star, whose edges line up
// across the points. A larger share gives shorter, blunter points, as in the suns with 16 points
// and a share near 0.6.
constexpr Shape star(std::uint32_t c, float cx, float cy, float r, float inner = 0.382f,
                     float points = 5, float rot = 0) {
    return {Op::Star, c, 0, {cx, cy, r, inner, points, rot}};
}
// The corners go round the outline, not across it. Brazil's diamond runs left, top, right, bottom;
// swapping two neighbours would make the outline cross itself.
constexpr Shape quad(std::uint32_t c, float x0, float y0, float x1, float y1, float x2, float y2,
                     float x3, float y3) {
    return {Op::Poly, c, 0, {x0, y0, x1, y1, x2, y2, x3, y3}};
}
// Repeating the third corner gives the fourth side no length, so triangles need no Op of their
// own.
constexpr Shape tri(std::uint32_t c, float x0, float y0, float x1, float y1, float x2, float y2) {
    return quad(c, x0, y0, x1, y1, x2, y2, x2, y2);
}
// hw is half the strip's width, so 0.05 paints a strip 0.1 wide. A slanting strip that ends in a
// corner spills over the sides there, which is why Australia's crosses are drawn inside a
// clipRect.
constexpr Shape band(std::uint32_t c, float x0, float y0, float x1, float y1, float hw) {
    return {Op::Band, c, 0, {x0, y0, x1, y1, hw}};
}
// The angles are in degrees, and to may pass 360 rather than wrap. South Korea's halves run from
// 33.69 to 213.69 and from there to 393.69, 180 each; 33.69 degrees is the slope of the diagonal
// of a 1.5 x 1 field.
constexpr Shape pie(std::uint32_t c, float cx, float cy, float r, float from, float to) {
    return {Op::Pie, c, 0, {cx, cy, r, from, to}};
}
constexpr Shape crescent(std::uint32_t c, float cx, float cy, float r, float dx, float dy,
                         float r2) {
    return {Op::Crescent, c, 0, {cx, cy, r, dx, dy, r2}};
}
// n is the number of stars and r the radius of each one, not of the line.
constexpr Shape starLine(std::uint32_t c, float x0, float y0, float x1, float y1, float n,
                         float r) {
    return {Op::StarLine, c, 0, {x0, y0, x1, y1, n, r}};
}
// With 6 columns and 9 rows the United States get five rows of 6 and four of 5, which makes 50
// stars.
constexpr Shape starGrid(std::uint32_t c, float x0, float y0, float x1, float y1, float cols,
                         float rows, float r) {
    return {Op::StarGrid, c, 0, {x0, y0, x1, y1, cols, rows, r}};
}
// cols and rows divide the given rectangle, so the squares are square only if its sides fit:
// Croatia's 0.26 by 0.44 in 5 by 8 gives cells of 0.052 by 0.055.
constexpr Shape checker(std::uint32_t c, std::uint32_t c2, float x0, float y0, float x1, float y1,
                        float cols, float rows) {
    return {Op::Checker, c, c2, {x0, y0, x1, y1, cols, rows}};
}
// One call makes a whole group of n bars around cx, cy. South Korea's angles, 56.31 and 123.69,
// are mirror images that add up to 180.
constexpr Shape bars(std::uint32_t c, float cx, float cy, float angle, float len, float hw, float n,
                     float gap) {
    return {Op::Bars, c, 0, {cx, cy, angle, len, hw, n, gap}};
}
// Paints nothing, hence the zero colours. It holds for the shapes after it until noClip(), so a
// list that goes on outside the area must end the clip first.
constexpr Shape clipRect(float x0, float y0, float x1, float y1) {
    return {Op::ClipRect, 0, 0, {x0, y0, x1, y1}};
}
// Brazil uses it to cut a ring of radius 0.82 down to the arc that crosses the blue disc.
constexpr Shape clipDisc(float cx, float cy, float r) {
    return {Op::ClipDisc, 0, 0, {cx, cy, r}};
}
// Australia needs it before its large and small stars, most of which lie outside the corner the
// crosses were clipped to.
constexpr Shape noClip() {
    return {Op::NoClip, 0, 0, {}};
}

// Stripe heights as parts of the flag's height. Flags with 9 or 13 stripes paint every other one
// and let the field show between them: stripe i runs from i * k13 to (i + 1) * k13.
constexpr float k3 = 1.0f / 3, k23 = 2.0f / 3, k9 = 1.0f / 9, k13 = 1.0f / 13;
constexpr float kFly = 1.5f;  // the field's width

// In the paddle-image order of the nation catalogue.
inline constexpr std::array<Flag, 32> kFlags = {{
    flag("Algeria", 0xFFFFFF,
         {rect(0x006233, 0, 0, 0.75f, 1), crescent(0xD21034, 0.74f, 0.5f, 0.25f, 0.065f, 0, 0.2f),
          star(0xD21034, 0.83f, 0.5f, 0.1f, 0.4f, 5, -18)}),
    flag("Argentina", 0x74ACDF,
         {rect(0xFFFFFF, 0, k3, kFly, k23), star(0xF6B40E, 0.75f, 0.5f, 0.14f, 0.62f, 16),
          disc(0xF6B40E, 0.75f, 0.5f, 0.075f), disc(0xE0A000, 0.75f, 0.5f, 0.04f)}),
    flag("Australia", 0x012169,
         {clipRect(0, 0, 0.75f, 0.5f), band(0xFFFFFF, 0, 0, 0.75f, 0.5f, 0.05f),
          band(0xFFFFFF, 0, 0.5f, 0.75f, 0, 0.05f), band(0xC8102E, 0, 0, 0.75f, 0.5f, 0.017f),
          band(0xC8102E, 0, 0.5f, 0.75f, 0, 0.017f), rect(0xFFFFFF, 0.292f, 0, 0.458f, 0.5f),
          rect(0xFFFFFF, 0, 0.167f, 0.75f, 0.333f), rect(0xC8102E, 0.325f, 0, 0.425f, 0.5f),
          rect(0xC8102E, 0, 0.2f, 0.75f, 0.3f), noClip(),
          star(0xFFFFFF, 0.375f, 0.75f, 0.15f, 0.47f, 7),
          star(0xFFFFFF, 1.125f, 0.85f, 0.075f, 0.47f, 7),
          star(0xFFFFFF, 1.125f, 0.17f, 0.07f, 0.47f, 7),
          star(0xFFFFFF, 0.93f, 0.45f, 0.07f, 0.47f, 7),
          star(0xFFFFFF, 1.3f, 0.39f, 0.07f, 0.47f, 7), star(0xFFFFFF, 1.19f, 0.56f, 0.04f)},
         0.68f),
    flag("Belgium", 0xFAE042, {rect(0x1A1A1A, 0, 0, 0.5f, 1), rect(0xED2939, 1, 0, kFly, 1)}),
    flag("Bosnia and Herzegovina", 0x002395,
         {tri(0xFECB00, 0.42f, 0, 1.1f, 0, 1.1f, 1),
          starLine(0xFFFFFF, 0.27f, 0.05f, 0.88f, 0.95f, 9, 0.05f)}),
    flag("Brazil", 0x009C3B,
         {quad(0xFFDF00, 0.15f, 0.5f, 0.75f, 0.1f, 1.35f, 0.5f, 0.75f, 0.9f),
          disc(0x002776, 0.75f, 0.5f, 0.245f), clipDisc(0.75f, 0.5f, 0.245f),
          ring(0xFFFFFF, 0.62f, 1.25f, 0.82f, 0.032f), star(0xFFFFFF, 0.7f, 0.63f, 0.03f),
          star(0xFFFFFF, 0.82f, 0.66f, 0.025f), star(0xFFFFFF, 0.76f, 0.72f, 0.025f), noClip()}),
    flag("Cameroon", 0xFCD116,
         {rect(0x007A5E, 0, 0, 0.5f, 1), rect(0xCE1126, 0.5f, 0, 1, 1),
          star(0xFCD116, 0.75f, 0.5f, 0.17f)}),
    flag("Chile", 0xFFFFFF,
         {rect(0xD52B1E, 0, 0.5f, kFly, 1), rect(0x0039A6, 0, 0, 0.5f, 0.5f),
          star(0xFFFFFF, 0.25f, 0.25f, 0.13f)},
         0.6f),
    flag("Colombia", 0xFCD116,
         {rect(0x003893, 0, 0.5f, kFly, 0.75f), rect(0xCE1126, 0, 0.75f, kFly, 1)}),
    flag("Costa Rica", 0x002B7F,
         {rect(0xFFFFFF, 0, 1.0f / 6, kFly, 5.0f / 6), rect(0xCE1126, 0, k3, kFly, k23)}),
    flag("Croatia", 0xE20A16,
         {rect(0xFFFFFF, 0, k3, kFly, k23), rect(0x171796, 0, k23, kFly, 1),
          checker(0x5DA9E9, 0x171796, 0.62f, 0.2f, 0.88f, 0.28f, 5, 1),
          rect(0xE20A16, 0.61f, 0.27f, 0.89f, 0.73f),
          checker(0xE20A16, 0xFFFFFF, 0.62f, 0.28f, 0.88f, 0.72f, 5, 8)}),
    flag("Ecuador", 0xFFDD00,
         {rect(0x034EA2, 0, 0.5f, kFly, 0.75f), rect(0xED1C24, 0, 0.75f, kFly, 1),
          disc(0xC9A227, 0.75f, 0.52f, 0.17f), disc(0x8FD3F5, 0.75f, 0.52f, 0.135f),
          tri(0x3A7D2C, 0.63f, 0.62f, 0.75f, 0.44f, 0.87f, 0.62f),
          quad(0x3B2A1A, 0.56f, 0.33f, 0.75f, 0.27f, 0.94f, 0.33f, 0.75f, 0.37f)}),
    flag("England", 0xFFFFFF,
         {rect(0xCE1124, 0.65f, 0, 0.85f, 1), rect(0xCE1124, 0, 0.4f, kFly, 0.6f)}),
    flag("France", 0xFFFFFF, {rect(0x0055A4, 0, 0, 0.5f, 1), rect(0xEF4135, 1, 0, kFly, 1)}),
    flag("Germany", 0xFFCE00, {rect(0x111111, 0, 0, kFly, k3), rect(0xDD0000, 0, k3, kFly, k23)}),
    flag("Ghana", 0xFCD116,
         {rect(0xCE1126, 0, 0, kFly, k3), rect(0x006B3F, 0, k23, kFly, 1),
          star(0x111111, 0.75f, 0.5f, 0.16f)}),
    flag("Greece", 0x0D5EAF,
         {rect(0xFFFFFF, 0, k9, kFly, 2 * k9), rect(0xFFFFFF, 0, 3 * k9, kFly, 4 * k9),
          rect(0xFFFFFF, 0, 5 * k9, kFly, 6 * k9), rect(0xFFFFFF, 0, 7 * k9, kFly, 8 * k9),
          rect(0x0D5EAF, 0, 0, 5 * k9, 5 * k9), rect(0xFFFFFF, 2 * k9, 0, 3 * k9, 5 * k9),
          rect(0xFFFFFF, 0, 2 * k9, 5 * k9, 3 * k9)},
         0.65f),
    flag("Honduras", 0x00BCE4,
         {rect(0xFFFFFF, 0, k3, kFly, k23), star(0x00BCE4, 0.75f, 0.5f, 0.05f),
          star(0x00BCE4, 0.6f, 0.43f, 0.05f), star(0x00BCE4, 0.6f, 0.57f, 0.05f),
          star(0x00BCE4, 0.9f, 0.43f, 0.05f), star(0x00BCE4, 0.9f, 0.57f, 0.05f)}),
    flag("Iran", 0xFFFFFF,
         {rect(0x239F40, 0, 0, kFly, k3), rect(0xDA0000, 0, k23, kFly, 1),
          crescent(0xDA0000, 0.72f, 0.5f, 0.11f, 0.045f, 0, 0.1f),
          crescent(0xDA0000, 0.78f, 0.5f, 0.11f, -0.045f, 0, 0.1f),
          rect(0xDA0000, 0.737f, 0.39f, 0.763f, 0.62f)}),
    flag("Italy", 0xFFFFFF, {rect(0x009246, 0, 0, 0.5f, 1), rect(0xCE2B37, 1, 0, kFly, 1)}),
    flag("Ivory Coast", 0xFFFFFF, {rect(0xF77F00, 0, 0, 0.5f, 1), rect(0x009E60, 1, 0, kFly, 1)}),
    flag("Japan", 0xFFFFFF, {disc(0xBC002D, 0.75f, 0.5f, 0.3f)}),
    flag("Mexico", 0xFFFFFF,
         {rect(0x006847, 0, 0, 0.5f, 1), rect(0xCE1126, 1, 0, kFly, 1),
          crescent(0x2E7D32, 0.75f, 0.52f, 0.15f, 0, -0.045f, 0.14f),
          disc(0x8C5A2B, 0.75f, 0.47f, 0.08f),
          tri(0x8C5A2B, 0.63f, 0.38f, 0.75f, 0.47f, 0.87f, 0.38f)}),
    flag("Netherlands", 0xFFFFFF,
         {rect(0xAE1C28, 0, 0, kFly, k3), rect(0x21468B, 0, k23, kFly, 1)}),
    flag("Nigeria", 0xFFFFFF, {rect(0x008751, 0, 0, 0.5f, 1), rect(0x008751, 1, 0, kFly, 1)}),
    flag(
        "Portugal", 0xDA291C,
        {rect(0x046A38, 0, 0, 0.6f, 1), ring(0xFFE900, 0.6f, 0.5f, 0.2f, 0.03f),
         rect(0xDA291C, 0.51f, 0.35f, 0.69f, 0.63f), rect(0xFFFFFF, 0.535f, 0.375f, 0.665f, 0.605f),
         rect(0x003399, 0.585f, 0.405f, 0.615f, 0.445f),
         rect(0x003399, 0.585f, 0.47f, 0.615f, 0.51f),
         rect(0x003399, 0.585f, 0.535f, 0.615f, 0.575f), rect(0x003399, 0.55f, 0.47f, 0.58f, 0.51f),
         rect(0x003399, 0.62f, 0.47f, 0.65f, 0.51f)},
        0.66f),
    flag("Russia", 0xFFFFFF, {rect(0x0039A6, 0, k3, kFly, k23), rect(0xD52B1E, 0, k23, kFly, 1)}),
    flag("South Korea", 0xFFFFFF,
         {pie(0xCD2E3A, 0.75f, 0.5f, 0.25f, 213.69f, 393.69f),
          pie(0x0047A0, 0.75f, 0.5f, 0.25f, 33.69f, 213.69f),
          disc(0xCD2E3A, 0.646f, 0.431f, 0.125f), disc(0x0047A0, 0.854f, 0.569f, 0.125f),
          bars(0x111111, 0.4f, 0.267f, 56.31f, 0.17f, 0.02f, 3, 0.05f),
          bars(0x111111, 1.1f, 0.733f, 56.31f, 0.17f, 0.02f, 3, 0.05f),
          bars(0x111111, 1.1f, 0.267f, 123.69f, 0.17f, 0.02f, 3, 0.05f),
          bars(0x111111, 0.4f, 0.733f, 123.69f, 0.17f, 0.02f, 3, 0.05f)}),
    flag("Spain", 0xAA151B,
         {rect(0xF1BF00, 0, 0.25f, kFly, 0.75f), rect(0xAD1519, 0.44f, 0.4f, 0.56f, 0.6f),
          rect(0x9A9A9A, 0.4f, 0.4f, 0.42f, 0.62f), rect(0x9A9A9A, 0.58f, 0.4f, 0.6f, 0.62f),
          tri(0xC8A400, 0.44f, 0.4f, 0.5f, 0.32f, 0.56f, 0.4f)},
         0.66f),
    flag("Switzerland", 0xDA291C,
         {rect(0xFFFFFF, 0.656f, 0.1875f, 0.844f, 0.8125f),
          rect(0xFFFFFF, 0.4375f, 0.406f, 1.0625f, 0.594f)}),
    flag("Uruguay", 0xFFFFFF,
         {rect(0x0038A8, 0, k9, kFly, 2 * k9), rect(0x0038A8, 0, 3 * k9, kFly, 4 * k9),
          rect(0x0038A8, 0, 5 * k9, kFly, 6 * k9), rect(0x0038A8, 0, 7 * k9, kFly, 8 * k9),
          rect(0xFFFFFF, 0, 0, 5 * k9, 5 * k9),
          star(0xFCD116, 2.5f * k9, 2.5f * k9, 0.17f, 0.6f, 16),
          disc(0xFCD116, 2.5f * k9, 2.5f * k9, 0.085f)},
         0.62f),
    flag("United States", 0xFFFFFF,
         {rect(0xB22234, 0, 0, kFly, k13), rect(0xB22234, 0, 2 * k13, kFly, 3 * k13),
          rect(0xB22234, 0, 4 * k13, kFly, 5 * k13), rect(0xB22234, 0, 6 * k13, kFly, 7 * k13),
          rect(0xB22234, 0, 8 * k13, kFly, 9 * k13), rect(0xB22234, 0, 10 * k13, kFly, 11 * k13),
          rect(0xB22234, 0, 12 * k13, kFly, 1), rect(0x3C3B6E, 0, 0, 0.6f, 7 * k13),
          starGrid(0xFFFFFF, 0, 0, 0.6f, 7 * k13, 6, 9, 0.022f)},
         0.62f),
}};

}  // namespace aircup::art::flags
