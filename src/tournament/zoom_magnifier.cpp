/*
 * Handles the icon that switches the lens between two inset sizes. A press passes a rectangle to
 * ZoomObj, but placeLens later reads only its width and height, so the size lasts and the position
 * does not.
 */
#include "tournament/zoom_magnifier.hpp"

#include <nlohmann/json.hpp>

#include "engine/fields.hpp"
#include "tournament/zoom.hpp"

namespace aircup {

namespace {

constexpr double kIcon = 64, kMargin = 16;
constexpr Rect kSmallInset{720, 600, 720 + 600, 600 + 400};
constexpr Rect kLargeInset{660, 560, 660 + 720, 560 + 480};

constexpr auto kMagnifierFields = fieldTable<Magnifier>(flag("zoomedin", &Magnifier::zoomedin));

}  // namespace

Rect Magnifier::bbox(const Game&) const {
    return {x - kMargin, y - kMargin, x + kIcon + kMargin, y + kIcon + kMargin};
}

bool Magnifier::hitTest(const Game& game, Vec2 p) const {
    // At (1776, 170) the box spans x 1760 to 1856, so a press at exactly x = 1760 misses.
    const Rect r = bbox(game);
    return p.x > r.left && p.x < r.right && p.y > r.top && p.y < r.bottom;
}

void Magnifier::pressed(Game& game, int) {
    ZoomObj* zoom = game.find<ZoomObj>();
    if (!zoom) return;
    // The lens callbacks hide and move the lens again from the next frame: what lasts is the
    // inset's size.
    if (zoomedin) {
        zoomedin = false;
        zoom->setInset(game, kLargeInset);
        zoom->show(game);
    } else {
        // Hiding first clears the second view, so setInset then only stores the small rectangle.
        zoom->hide(game);
        zoomedin = true;
        zoom->setInset(game, kSmallInset);
    }
}

void Magnifier::dumpFields(nlohmann::json& out) const {
    kMagnifierFields.dump(*this, out);
}

void Magnifier::loadFields(Game&, const nlohmann::json& in) {
    kMagnifierFields.load(*this, in);
}

}  // namespace aircup
