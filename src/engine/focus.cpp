#include "engine/focus.hpp"

#include <cmath>
#include <limits>

#include "engine/game.hpp"

namespace aircup {

namespace {

// The touch point the focus taps with: the one a single finger, or the mouse, uses.
constexpr int kTapPoint = 0;
constexpr int kOutline = 6;  // display pixels
constexpr Color kOutlineColour = Color::hex(0xFFD21F);
constexpr Color kOutlineShade = Color::hex(0x202020);
// Sideways distance counts this much more than distance ahead when choosing the next place.
constexpr double kSidewaysWeight = 2;
// A way held down steps again after this many frames, then every kRepeatEvery frames, so a
// held arrow runs through the carousel's nations.
constexpr int kRepeatAfter = 20;
constexpr int kRepeatEvery = 6;
// A player steering a paddle by the arrows as full time comes still has one down, or presses
// one, as the next screen opens; that must not walk the focus to a button nobody chose. So a
// new screen takes no step from a way held over from the last one until it is let go, nor from
// any way in its first moments.
constexpr int kSettleFrames = 10;

constexpr Direction kDirections[] = {Direction::Left, Direction::Right, Direction::Up,
                                     Direction::Down};

Vec2 centre(const Rect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace

std::vector<Focus::Place> Focus::places(const Game& game) const {
    std::vector<Place> out;
    std::vector<Entity::FocusTarget> targets;
    for (Entity* e : game.entities()) {
        if (!e->visible) continue;
        targets.clear();
        e->focusTargets(game, targets);
        for (int i = 0; i < int(targets.size()); ++i)
            out.push_back({e, i, targets[i]});
    }
    return out;
}

std::optional<Focus::Place> Focus::current(const Game& game) const {
    const std::vector<Place> all = places(game);
    if (all.empty()) return std::nullopt;
    for (const Place& p : all)
        if (p.entity->id() == entity_ && p.index == index_) return p;
    // The place went (a screen changed, the carousel turned): the nearest one to where the
    // focus was, or on a new screen the one the screen puts first.
    const Place* best = nullptr;
    double bestScore = std::numeric_limits<double>::infinity();
    for (const Place& p : all) {
        double score = -p.target.priority;
        if (hasLast_) {
            const Vec2 a = centre(p.target.rect), b = centre(last_);
            score = std::hypot(a.x - b.x, a.y - b.y);
        }
        if (score < bestScore) {
            bestScore = score;
            best = &p;
        }
    }
    return *best;
}

void Focus::take(const Place& p) {
    entity_ = p.entity->id();
    index_ = p.index;
    last_ = p.target.rect;
    hasLast_ = true;
}

void Focus::move(Game& game, Direction d) {
    const std::optional<Place> from = current(game);
    if (!from) return;
    take(*from);
    if (from->entity->focusStep(game, d)) return;
    const Vec2 c = centre(from->target.rect);
    const Place* best = nullptr;
    double bestScore = std::numeric_limits<double>::infinity();
    const std::vector<Place> all = places(game);
    for (const Place& p : all) {
        const Vec2 to = centre(p.target.rect);
        const double dx = to.x - c.x, dy = to.y - c.y;
        double ahead = 0, sideways = 0;
        switch (d) {
            case Direction::Left:
                ahead = -dx, sideways = dy;
                break;
            case Direction::Right:
                ahead = dx, sideways = dy;
                break;
            case Direction::Up:
                ahead = -dy, sideways = dx;
                break;
            case Direction::Down:
                ahead = dy, sideways = dx;
                break;
        }
        if (ahead <= 0) continue;
        const double score = ahead + kSidewaysWeight * std::fabs(sideways);
        if (score < bestScore) {
            bestScore = score;
            best = &p;
        }
    }
    if (best) take(*best);
}

void Focus::press(Game& game, Rect r) {
    if (game.input().touch(kTapPoint).down) return;  // a finger is there already
    InputEvent e;
    e.type = InputEvent::Type::TouchDown;
    e.point = kTapPoint;
    e.pos = game.toDisplay(centre(r));
    e.fromGame = true;
    game.input().queue(e);
    tapDown_ = true;
}

void Focus::frame(Game& game) {
    Input& in = game.input();
    if (game.screen() != screen_) {
        // A new screen puts its own place first, wherever the focus stood on the last one.
        const bool switched = !screen_.empty();
        screen_ = game.screen();
        entity_ = kNoEntity;
        hasLast_ = false;
        if (switched) {
            settle_ = kSettleFrames;
            for (Direction d : kDirections)
                carried_[static_cast<int>(d)] = in.holding(d);
        }
    }
    if (tapDown_) {
        InputEvent up;
        up.type = InputEvent::Type::TouchUp;
        up.point = kTapPoint;
        up.fromGame = true;
        in.queue(up);
        tapDown_ = false;
    } else {
        for (int p = 0; p < kTouchPoints; ++p)
            if (in.touch(p).pressed) shown_ = false;
    }
    if (settle_ > 0) --settle_;
    for (Direction d : kDirections) {
        int& held = heldFor_[static_cast<int>(d)];
        held = in.holding(d) ? held + 1 : 0;
        bool& carried = carried_[static_cast<int>(d)];
        if (carried && !in.holding(d)) carried = false;
        if (carried || settle_ > 0) continue;
        const bool repeat = held > kRepeatAfter && (held - kRepeatAfter) % kRepeatEvery == 0;
        if (!in.stepped(d) && !(repeat && shown_)) continue;
        if (!shown_) {
            // The first key shows where the focus is; the next ones move it.
            shown_ = true;
            if (auto p = current(game)) take(*p);
            continue;
        }
        move(game, d);
    }
    const std::optional<Place> now = current(game);
    if (now) take(*now);
    if (in.keyPressed(Key::Enter) && now) {
        shown_ = true;
        press(game, now->target.rect);
    }
}

std::optional<Rect> Focus::focused(const Game& game) const {
    const auto p = current(game);
    if (!p) return std::nullopt;
    return p->target.rect;
}

const Entity* Focus::focusedEntity(const Game& game) const {
    const auto p = current(game);
    return p ? p->entity : nullptr;
}

void Focus::draw(const Game& game, Draw& d) const {
    if (!shown_) return;
    const auto r = focused(game);
    if (!r) return;
    const Vec2 a = game.toDisplay({r->left, r->top}), b = game.toDisplay({r->right, r->bottom});
    // A bright band with a dark rim outside it, seen on any backdrop.
    for (int i = 1; i <= kOutline + 2; ++i) {
        const Rect frame{a.x - i, a.y - i, b.x + i, b.y + i};
        d.rect(frame, corners(i > kOutline ? kOutlineShade : kOutlineColour), 1, true);
    }
}

}  // namespace aircup
