#include "match/background.hpp"

#include <array>
#include <cmath>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/approx.hpp"
#include "engine/fields.hpp"
#include "match/geometry.hpp"
#include "shell/layout.hpp"

namespace aircup {

namespace {

struct PatternSet {
    std::string_view prefix;
    double bandPeriod;
    std::array<double, 3> bandOffsets;
    double halfwayStep;
    double goalStep;
};
constexpr PatternSet kLargeSet{"backgroundhd", 216, {0, 72, 144}, 220, 64};
constexpr PatternSet kSmallSet{"backgroundsd", 144, {0, 48, 96}, 147, 43};

// Pattern images by number: 1 is the bare prefix.
enum Piece {
    kBand1 = 1,
    kBand2,
    kBand3,
    kCentreRow,
    kTopLine,
    kBottomLine,
    kHalfwayTop,
    kHalfwayBottom,
    kGoalPost,
    kGoalLine
};

constexpr double kRepaintMicros = 200000;  // a frame this slow or slower repaints
constexpr double kBackmost = 1e9;
constexpr Color kUnderlay = Color::hex(0x000000);

std::string pieceName(const PatternSet& set, int piece, bool companion = false) {
    std::string name(set.prefix);
    if (piece > 1) name += std::to_string(piece);
    if (companion) name += "end";
    return name;
}

constexpr auto kDrawerFields = fieldTable<Backgrounddrawer>(
    field("surfaceexist", &Backgrounddrawer::surfaceexist).within(kFlagNumber));

}  // namespace

std::vector<Tile> halfPattern(double W, double H, double T, double L) {
    const PatternSet& set = W == numbers(Layout::Large).width ? kLargeSet : kSmallSet;
    std::vector<Tile> out;
    // A band or row image always comes with its companion at the same point.
    auto pair = [&](int piece, double x, double y) {
        out.push_back({pieceName(set, piece), x, y});
        out.push_back({pieceName(set, piece, true), x, y});
    };
    auto single = [&](int piece, double x, double y) {
        out.push_back({pieceName(set, piece), x, y});
    };

    for (int b = 0; b < 3; ++b)
        for (double y = set.bandOffsets[b]; approxLe(y, H); y += set.bandPeriod)
            pair(kBand1 + b, 0, y);

    for (double y = T; approxLe(y, H / 2); y += set.halfwayStep)
        single(kHalfwayTop, W / 2, y);
    for (double y = H - T; approxGe(y, H / 2); y -= set.halfwayStep)
        single(kHalfwayBottom, W / 2, y);

    const double G = (H - 2 * T) * Pitch::kMouthPost;
    const double A = T + G, B = H - T - G;  // the goal posts

    // The centre row's companion is the net behind the mouth: it spans the mouth exactly,
    // whatever the pitch's height.
    pair(kCentreRow, 0, H / 2);
    out.back().height = B - A;
    pair(kTopLine, 0, T);
    pair(kBottomLine, 0, H - T);

    const double m1 = (A + T) / 2;
    for (double y = A; approxGt(y, m1); y -= set.goalStep)
        single(kGoalPost, L, y);
    for (double y = T; approxLe(y, m1); y += set.goalStep)
        single(kGoalLine, L, y);
    const double m2 = (B + H - T) / 2;
    for (double y = H - T; approxGe(y, m2); y -= set.goalStep)
        single(kGoalPost, L, y);
    for (double y = B; approxLt(y, m2); y += set.goalStep)
        single(kGoalLine, L, y);
    return out;
}

void Backgrounddrawer::create(Game&) {
    surfaceexist = 0;
    depth = kBackmost;
}

void Backgrounddrawer::draw(Game& game, Draw& d) {
    // Once per frame, whatever the number of views.
    if (!checked_ || checkedFrame_ != game.frameCount()) {
        checked_ = true;
        checkedFrame_ = game.frameCount();
        const bool fresh = d.canvasExists(left_) && d.canvasExists(right_) &&
                           game.clock().lastFrameMicros() < kRepaintMicros;
        if (!fresh) paint(game, d);
    }
    const Vec2 size = game.screenSize();
    d.canvas(left_, 0, 0);
    d.canvas(right_, size.x / 2, 0);
}

void Backgrounddrawer::paint(Game& game, Draw& d) {
    release(game);
    const Vec2 size = game.screenSize();
    const Pitch p = pitchOf(game);
    const int w = int(std::ceil(size.x / 2)), h = int(std::ceil(size.y));
    // Cleared opaque (the bands then cover every pixel), the canvases copy without blending.
    left_ = d.createCanvas(w, h);
    d.setTarget(left_);
    d.clearTarget(kUnderlay);
    for (const Tile& t : halfPattern(size.x, size.y, p.T, p.L)) {
        ImageStyle style;
        const ImageAsset* img = t.height > 0 ? game.assets().image(t.image) : nullptr;
        if (img && img->height() > 0) style.yscale = t.height / img->height();
        d.image(t.image, t.x, t.y, style);
    }
    d.resetTarget();
    // The right half is the left one turned about the pitch centre: turned once here about its
    // corner (W/2, H), it covers its own canvas exactly.
    right_ = d.createCanvas(w, h);
    d.setTarget(right_);
    d.clearTarget(kUnderlay);
    ImageStyle turned;
    turned.angle = 180;
    d.canvas(left_, size.x / 2, size.y, turned);
    d.resetTarget();
}

void Backgrounddrawer::release(Game& game) {
    if (Draw* d = game.draw()) {
        if (left_ != kNoCanvas) d->releaseCanvas(left_);
        if (right_ != kNoCanvas) d->releaseCanvas(right_);
    }
    left_ = right_ = kNoCanvas;
}

void Backgrounddrawer::dumpFields(nlohmann::json& out) const {
    kDrawerFields.dump(*this, out);
}

void Backgrounddrawer::loadFields(Game&, const nlohmann::json& in) {
    kDrawerFields.load(*this, in);
}

}  // namespace aircup
