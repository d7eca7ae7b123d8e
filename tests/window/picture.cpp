/*
 * Loads a binary PPM screenshot into memory and measures it by colour. One measure gives the share
 * of a box's pixels that belong to a colour family, the other the share that differs from a second
 * picture. Both clip the box to the picture before reading pixels, because the pixel lookup itself
 * checks no bounds. A file that can't be read whole yields no picture at all, so the measures
 * never run on half-filled data.
 */
#include "window/picture.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace aircup::shots {

namespace {

// Skips blanks and comments between the numbers of a PPM header.
bool headerNumber(std::istream& in, int& out) {
    // Peeking leaves the number's first digit in the stream for the extraction below. At the end
    // of the file no branch matches, so the loop ends and the extraction fails.
    while (true) {
        const int c = in.peek();
        if (c == '#') {
            std::string comment;
            std::getline(in, comment);
        } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            in.get();
        } else {
            break;
        }
    }
    return static_cast<bool>(in >> out);
}

// Right and bottom are exclusive. A box wholly outside collapses to nothing: 1900 to 2000 in a
// width of 1280 becomes 1280 to 1280.
Box clip(Box b, int w, int h) {
    return {std::clamp(b.left, 0, w), std::clamp(b.top, 0, h), std::clamp(b.right, 0, w),
            std::clamp(b.bottom, 0, h)};
}

}  // namespace

const char* familyName(Family f) {
    switch (f) {
        case Family::Sky:
            return "sky";
        case Family::Green:
            return "green";
        case Family::Blue:
            return "blue";
        case Family::Veil:
            return "veil blue";
        case Family::Red:
            return "red";
        case Family::Black:
            return "black";
        case Family::Dark:
            return "dark";
        case Family::NotGreen:
            return "not green";
        case Family::White:
            return "white";
        case Family::Focus:
            return "focus gold";
    }
    return "?";
}

// Families overlap, so shares of different families may add up to more than 1: each Veil pixel is
// also Blue, each Black one also Dark.
bool inFamily(Rgb c, Family f) {
    const bool green = c.g > c.r + 40 && c.g > c.b + 40 && c.g > 90;
    switch (f) {
        case Family::Sky:
            // From #E8F1FA at the top to #A9CBEA at the bottom, each pixel a little bluer.
            return c.b >= 200 && c.r >= 140 && c.r <= 245 && c.g >= c.r && c.b >= c.g;
        case Family::Green:
            return green;
        case Family::Blue:
            return c.b > c.r + 50 && c.b > c.g + 15 && c.b > 120;
        case Family::Veil:
            return c.b > 190 && c.r < 130 && c.g < 130;
        case Family::Red:
            return c.r > 140 && c.r > c.g + 70 && c.r > c.b + 70;
        case Family::Black:
            return c.r < 40 && c.g < 40 && c.b < 40;
        case Family::Dark:
            return std::max({c.r, c.g, c.b}) < 100;
        case Family::NotGreen:
            return !green;
        case Family::White:
            return c.r >= 245 && c.g >= 245 && c.b >= 245;
        case Family::Focus:
            // #FFD21F; the stars' gold comes near it, so it is looked for where no star is.
            return c.r >= 235 && c.g >= 185 && c.g <= 230 && c.b <= 80;
    }
    return false;
}

std::optional<Picture> Picture::loadPpm(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string magic(2, '\0');
    if (!in.read(magic.data(), 2) || magic != "P6") return std::nullopt;
    Picture p;
    int maxval = 0;
    if (!headerNumber(in, p.width_) || !headerNumber(in, p.height_) || !headerNumber(in, maxval) ||
        maxval != 255 || p.width_ <= 0 || p.height_ <= 0)
        return std::nullopt;
    in.get();  // the single blank after the header
    // Widening before the multiplication keeps the byte count from overflowing int.
    p.rgb_.resize(std::size_t(p.width_) * p.height_ * 3);
    if (!in.read(reinterpret_cast<char*>(p.rgb_.data()), std::streamsize(p.rgb_.size())))
        return std::nullopt;
    return p;
}

Rgb Picture::at(int x, int y) const {
    // Rows lie top to bottom, three bytes a pixel: at width 1280, pixel (2, 1) starts at byte
    // (1280 + 2) * 3 = 3846.
    const std::uint8_t* px = &rgb_[(std::size_t(y) * width_ + x) * 3];
    return {px[0], px[1], px[2]};
}

double Picture::share(Box box, Family f) const {
    const Box b = clip(box, width_, height_);
    long in = 0, all = 0;
    for (int y = b.top; y < b.bottom; ++y)
        for (int x = b.left; x < b.right; ++x) {
            ++all;
            in += inFamily(at(x, y), f);
        }
    return all ? double(in) / double(all) : 0;
}

double Picture::changed(const Picture& other, Box box, int tolerance) const {
    // Pictures of different sizes are compared only where both have pixels.
    const Box b = clip(clip(box, width_, height_), other.width_, other.height_);
    long moved = 0, all = 0;
    for (int y = b.top; y < b.bottom; ++y)
        for (int x = b.left; x < b.right; ++x) {
            const Rgb p = at(x, y), q = other.at(x, y);
            ++all;
            // One channel is enough, and the limit is strict: with a tolerance of 10, 100 against
            // 110 counts as unchanged, 100 against 111 as changed.
            moved += std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance ||
                     std::abs(p.b - q.b) > tolerance;
        }
    return all ? double(moved) / double(all) : 0;
}

}  // namespace aircup::shots
