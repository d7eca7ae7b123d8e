#include "picker/carousel.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "assets/names.hpp"
#include "engine/approx.hpp"
#include "picker/pick.hpp"
#include "picker/toggle.hpp"
#include "shell/globals.hpp"
#include "shell/layout.hpp"
#include "shell/settings.hpp"
#include "tournament/catalogue.hpp"

namespace aircup {

namespace {

constexpr double kWrapMargin = 0.35;  // times s: how far an entry leaves before it wraps
constexpr double kRingGap = 160;
constexpr double kRatingFloor = 470;  // rating below the first half star
constexpr double kStarRowOffset = 133.5 + 32;
constexpr double kStarStep = 66.75;
constexpr double kNameOffset = 151.5;
constexpr Color kPlayerNameColor = Color::hex(0x0000FF);
constexpr int kFocusFirst = 2;  // the picker opens with the focus on the centred nation

bool lowLayout(const Game& game) {
    return layoutOf(game) == Layout::Small;
}

std::string paddleImage(const Game& game, std::string_view nation) {
    return lowLayout(game) ? smallPaddleImage(nation) : largePaddleImage(nation);
}

bool taken(const Game& game, std::string_view nation) {
    const auto& canpick = globals(game).canpick;
    return std::find(canpick.begin(), canpick.end(), nation) != canpick.end();
}

}  // namespace

double paddleWidth(const Game& game) {
    const bool low = lowLayout(game);
    const ImageAsset* img = game.assets().image(paddleImage(game, nationAtPaddleOrder(0).name));
    if (!img) return assets::kLargePaddleSize;
    return low ? img->width() / assets::kSmallSetScale : img->width();
}

double carouselPeriod(const Game& game) {
    return game.screenSize().x + 0.7 * paddleWidth(game) + kRingGap;
}

ObjectPicker* centredPicker(const Game& game) {
    const double c = game.screenSize().x / 2;
    ObjectPicker* best = nullptr;
    for (ObjectPicker* p : game.findAll<ObjectPicker>())
        if (!best || approxLt(std::fabs(p->x - c), std::fabs(best->x - c))) best = p;
    return best;
}

std::string centredNation(Game& game) {
    const ObjectPicker* p = centredPicker(game);
    if (!p) return {};
    const Globals& g = globals(game);
    const auto& byImage = lowLayout(game) ? g.playname2 : g.playname;
    const auto it = byImage.find(p->image);
    // Before the images exist every entry's image is empty; the entry still knows its nation.
    return it != byImage.end() ? it->second : std::string(p->nationName());
}

ObjectPicker::ObjectPicker(int nation) : Entity("object_picker"), nation_(wrapPosition(nation)) {}

const std::string& ObjectPicker::nationName() const {
    static const auto names = [] {
        std::array<std::string, kNations> out;
        for (int i = 0; i < kNations; ++i)
            out[i] = std::string(nationAtPaddleOrder(i).name);
        return out;
    }();
    return names[nation_];
}

void ObjectPicker::setNation(Game& game, int nation) {
    nation_ = wrapPosition(nation);
    image = paddleImage(game, nationName());
}

void ObjectPicker::create(Game& game) {
    const Vec2 size = game.screenSize();
    y *= size.y / kPickerDesignHeight;
    savemx_ = save2mx_ = size.x / 2;
    friction = kFriction;
    startx_ = x;
    setNation(game, nation_);
    rescale(game);  // the screen's first picture comes before its first end-update
}

double ObjectPicker::scaleAt(const Game& game, double atX) {
    const double half = game.screenSize().x / 2;
    return std::max(kSmallestScale, (half - std::fabs(half - atX)) / half * kLargestScale);
}

void ObjectPicker::rescale(Game& game) {
    xscale = yscale = scaleAt(game, x);
    depth = -xscale;
}

void ObjectPicker::endUpdate(Game& game) {
    const bool blocked = pickerInputBlocked(game);
    if (!blocked) drag(game);
    rescale(game);
    wrap(game);
    hspeed = std::clamp(hspeed, -kSpeedLimit, kSpeedLimit);
    if (centredPicker(game) == this) snap(game);
    if (!blocked) tap(game);
}

void ObjectPicker::drag(Game& game) {
    const TouchPoint& t = game.input().touch(0);
    const double tx = game.touchPos(0).x;
    if (t.pressed) {
        savemx_ = save2mx_ = tx;
    } else if (t.down && std::fabs(savemx_ - tx) > kDragDeadZone) {
        hspeed = tx - save2mx_;
        save2mx_ = tx;
    }
}

void ObjectPicker::wrap(Game& game) {
    const double s = paddleWidth(game);
    const double w = game.screenSize().x;
    // Round to the other end, off screen: drawn there at once, not swept across the screen.
    if (x < -kWrapMargin * s) {
        x += carouselPeriod(game);
        setNation(game, nation_ + kCarouselEntities);
        jumped();
    }
    if (x > w + kWrapMargin * s + kRingGap) {
        x -= carouselPeriod(game);
        setNation(game, nation_ - kCarouselEntities);
        jumped();
    }
}

void ObjectPicker::snap(Game& game) {
    if (std::fabs(hspeed) >= kSnapSpeed || game.input().anyTouchDown()) return;
    const double c = game.screenSize().x / 2;
    const auto all = game.findAll<ObjectPicker>();
    if (x < c) {
        for (ObjectPicker* p : all)
            p->hspeed = kSnapSpeed;
    } else if (x > c) {
        const double v = hspeed - kSnapSpeed;
        for (ObjectPicker* p : all)
            p->hspeed = v;
    }
    if (std::fabs(x - c) < kSnapSpeed) {
        const double shift = c - x;
        for (ObjectPicker* p : all) {
            p->hspeed = 0;
            p->x += shift;
        }
        x = c;  // exactly, whatever the rounding of the shift
    }
}

void ObjectPicker::tap(Game& game) {
    const TouchPoint& t = game.input().touch(0);
    if (!t.released) return;
    const Vec2 p = game.touchPos(0);
    if (std::fabs(p.x - savemx_) >= kTapSlack) return;
    if (std::hypot(p.x - x, p.y - y) >= kTapReach * xscale) return;
    if (centredPicker(game) != this) return;
    pickNation(game, centredNation(game));
}

void ObjectPicker::overlap(Game& game, Entity&) {
    for (ObjectPicker* p : game.findAll<ObjectPicker>()) {
        p->x = p->startx_;
        p->jumped();
    }
}

Rect ObjectPicker::bbox(const Game& game) const {
    const ImageAsset* img = image.empty() ? nullptr : game.assets().image(image);
    if (!img) return {x, y, x, y};
    const double left = x - img->origin.x, top = y - img->origin.y;
    return {left, top, left + img->width(), top + img->height()};
}

void ObjectPicker::draw(Game& game, Draw& d) {
    // Between frames, as the carousel turns, the entry grows or shrinks with where it is drawn;
    // exactly its own scale where it stands.
    const Vec2 at = drawnAt(game);
    const double s = xscale + (scaleAt(game, at.x) - scaleAt(game, x));
    const double imageScale = lowLayout(game) ? s / assets::kSmallSetScale : s;
    d.image(image, at.x, at.y, ImageStyle{imageScale, imageScale, 0, tint, alpha});
    const Globals& g = globals(game);
    const std::string& name = nationName();
    if (taken(game, name)) {
        d.image("redcorss", at.x, at.y, ImageStyle{s, s});
        if (auto it = g.playerteams.find(name); it != g.playerteams.end()) {
            TextStyle style;
            style.halign = HAlign::Center;
            style.valign = VAlign::Middle;
            style.xscale = style.yscale = s;
            style.colors = corners(kPlayerNameColor);
            d.text("font6", at.x, at.y - kNameOffset * s, it->second, style);
        }
    }
    const auto rating = g.skilllevel2.find(name);
    const double r = (rating != g.skilllevel2.end() ? rating->second : 0) - kRatingFloor;
    const double starsY = at.y + kStarRowOffset * s;
    for (int k = 0; k < 5; ++k)
        d.image(starImage(r, k), at.x + (k - 2) * kStarStep * s, starsY, ImageStyle{s, s});
}

void ObjectPicker::focusTargets(const Game& game, std::vector<FocusTarget>& out) const {
    if (centredPicker(game) != this || pickerInputBlocked(game)) return;
    const Rect r = bbox(game);
    const double hw = r.width() * xscale / 2, hh = r.height() * xscale / 2;
    out.push_back({{x - hw, y - hh, x + hw, y + hh}, kFocusFirst});
}

bool ObjectPicker::focusStep(Game& game, Direction d) {
    if (d != Direction::Left && d != Direction::Right) return false;
    const ObjectPicker* centred = centredPicker(game);
    if (!centred) return false;
    // A glide at speed v, friction taking f off each frame, runs v + (v - f) + ... =
    // v (v + f) / 2f before the snap finishes it; a glide of length m so starts at the speed
    // (sqrt(f^2 + 8 f m) - f) / 2.
    constexpr double f = kFriction;
    const auto glide = [](double v) { return v * (v + f) / (2 * f); };
    const auto speedFor = [](double m) { return (std::sqrt(f * f + 8 * f * m) - f) / 2; };
    const double gap = carouselPeriod(game) / kCarouselEntities;
    // The entries stand at off + j gaps from the centre. The one the ring would bring to rest
    // there as it glides now is j0; a step goes one entry past it, so each of several quick
    // presses counts, as each would from a ring at rest.
    const double off = centred->x - game.screenSize().x / 2;
    const double rest = off + std::copysign(glide(std::fabs(centred->hspeed)), centred->hspeed);
    const double j0 = std::round(-rest / gap);
    const double way = d == Direction::Right ? -1 : 1;
    const double move = way * gap - off - j0 * gap;
    const double v = std::copysign(speedFor(std::fabs(move)), move);
    for (ObjectPicker* p : game.findAll<ObjectPicker>())
        p->hspeed = v;
    return true;
}

void ObjectPicker::dumpFields(nlohmann::json& out) const {
    out["nation"] = nationName();
    out["savemx"] = savemx_;
    out["save2mx"] = save2mx_;
    out["startx"] = startx_;
}

}  // namespace aircup
