#include "tournament/zoom.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/approx.hpp"
#include "engine/fields.hpp"
#include "shell/globals.hpp"
#include "shell/menu.hpp"
#include "tournament/planner.hpp"
#include "tournament/zoom_magnifier.hpp"

namespace aircup {

namespace {

// The inset starts 810 x 540 port units, the size the outline art covers at 1 / 0.711, and
// shows a world rectangle half its size: twice the main view's enlargement.
constexpr double kInsetWidth = 810, kInsetHeight = 540;
constexpr double kEnlargement = 2;
constexpr double kOutlineCover = 0.711;
constexpr const char* kOutline = "spr_outline";

// v limited to lo ... hi, the upper limit applied last.
double clampHigh(double v, double lo, double hi) {
    return std::min(std::max(v, lo), hi);
}

Rect at(double left, double top, double width, double height) {
    return {left, top, left + width, top + height};
}

// The lens as the dump shows it: the inset is "port", after the second view it becomes.
constexpr auto kLensFields = fieldTable<Lens>(flag("visible", &Lens::visible),
                                              field("world", &Lens::world).checkedBy(placedRect),
                                              field("port", &Lens::inset).checkedBy(placedRect));

}  // namespace

static void to_json(nlohmann::json& j, const Lens& lens) {
    j = kLensFields.save(lens);
}
static void from_json(const nlohmann::json& j, Lens& lens) {
    kLensFields.load(lens, j);
}

auto ZoomObj::fields() {
    return fieldTable<ZoomObj>(flag("cantzoom", &ZoomObj::cantzoom),
                               field("lens", &ZoomObj::lens_));
}

void placeLens(Lens& lens, double fx, double fy, Vec2 view) {
    const double lw = lens.world.width(), lh = lens.world.height();
    const double qw = lens.inset.width(), qh = lens.inset.height();
    lens.world = at(clampHigh(fx * view.x - lw / 2, 0, view.x - lw),
                    clampHigh(fy * view.y - lh / 2, 0, view.y - lh), lw, lh);
    // Across, the inset is placed in units of the main view's width, as wide as the port.
    lens.inset = at(clampHigh(fx * view.x - qw / 2, 0, view.x - qw),
                    clampHigh(fy * kPortHeight - qh / 2, 0, kPortHeight - qh), qw, qh);
}

Rect insetPixels(const Game& game, const Rect& inset) {
    const Letterbox lb = game.letterbox();
    const Vec2 size = game.screenSize();
    const double sx = size.x * lb.scale / kPortWidth, sy = size.y * lb.scale / kPortHeight;
    return {lb.offset.x + inset.left * sx, lb.offset.y + inset.top * sy,
            lb.offset.x + inset.right * sx, lb.offset.y + inset.bottom * sy};
}

void ZoomObj::create(Game& game) {
    Globals& g = globals(game);
    const Vec2 display = game.display();
    g.swidth = display.x;
    g.sheight = display.y;
    cantzoom = !game.input().touch(0).released;
    const Vec2 size = game.screenSize();
    lens_.world =
        at(0, 0, kInsetWidth / kEnlargement, kInsetHeight / kEnlargement * size.y / kPortHeight);
    lens_.inset = at(0, 0, kInsetWidth, kInsetHeight);
    lens_.visible = false;
}

bool ZoomObj::mayOpen(const Game& game) const {
    const Planner* planner = game.find<Planner>();
    const bool windowOver = !planner || approxLe(planner->cangotoroom, 0);
    return windowOver && !game.input().touch(0).pressed && !cantzoom;
}

void ZoomObj::beginUpdate(Game& game) {
    hide(game);
}

void ZoomObj::held(Game& game, int point) {
    if (point != 0 || !mayOpen(game)) return;
    const Vec2 finger = game.touchPos(0);
    const Vec2 size = game.screenSize();
    placeLens(lens_, finger.x / size.x, finger.y / size.y, size);
    show(game);
}

void ZoomObj::released(Game&, int point) {
    if (point == 0) cantzoom = false;
}

void ZoomObj::show(Game& game) {
    lens_.visible = true;
    apply(game);
}

void ZoomObj::hide(Game& game) {
    lens_.visible = false;
    apply(game);
}

void ZoomObj::setInset(Game& game, const Rect& inset) {
    lens_.inset = inset;
    apply(game);
}

void ZoomObj::apply(Game& game) const {
    if (lens_.visible)
        game.setSecondView(View{lens_.world, insetPixels(game, lens_.inset)});
    else
        game.setSecondView(std::nullopt);
}

void ZoomObj::drawBegin(Game& game, Draw& d) {
    drawBackdrop(game, d);
}

void ZoomObj::overlay(Game& game, Draw& d) {
    if (!lens_.visible || !game.input().touch(0).down || !mayOpen(game)) return;
    // The outline art is 0.711 of the starting inset; it is stretched with the inset so that it
    // frames the 600 x 400 and 720 x 480 insets of the magnifier too.
    const Rect px = insetPixels(game, lens_.inset);
    d.image(
        kOutline, px.left, px.top,
        {px.width() / (kInsetWidth * kOutlineCover), px.height() / (kInsetHeight * kOutlineCover)});
}

Rect ZoomObj::bbox(const Game& game) const {
    const Vec2 size = game.screenSize();
    return {0, 0, size.x, size.y};
}

void ZoomObj::dumpFields(nlohmann::json& out) const {
    fields().dump(*this, out);
}

void ZoomObj::loadFields(Game& game, const nlohmann::json& in) {
    fields().load(*this, in);
    apply(game);
}

void spawnZoomLens(Game& game) {
    game.spawn<ZoomObj>(0, 0);
    game.spawn<Magnifier>(kMagnifierAt.x, kMagnifierAt.y);
}

}  // namespace aircup
