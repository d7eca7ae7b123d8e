/*
 * Turns queued input events into state that stays fixed for a frame. beginFrame clears the last
 * frame's edges, then applies events from the front of the queue until one would have to share a
 * frame with an earlier edge of the same point or key; that event and those behind it wait, so
 * order is kept. Stick events go through applyStick, which also finds menu steps. The query
 * methods only read the state this leaves.
 */
#include "engine/input.hpp"

#include <algorithm>
#include <cmath>

namespace aircup {

namespace {

struct NamedKey {
    std::string_view name;
    Key key;
};
constexpr NamedKey kNamedKeys[] = {
    {"back", Key::Back}, {"space", Key::Space}, {"left", Key::Left},  {"right", Key::Right},
    {"up", Key::Up},     {"down", Key::Down},   {"enter", Key::Enter}};

// A stick steps through a menu once it is pushed this far one way, and again only after it
// has come back nearer the centre than that or turned to another way.
constexpr double kStickStep = 0.5;

// The keys that steer each player, in the order left, right, up, down.
constexpr Key kSteerKeys[kPlayers][4] = {
    {Key::Left, Key::Right, Key::Up, Key::Down},
    {letterKey('a'), letterKey('d'), letterKey('w'), letterKey('s')},
};

// Only ever shortens: (1, 1) becomes about (0.71, 0.71), so a diagonal steers no faster than a
// straight push, while (0.3, 0) is left alone.
Vec2 withinUnit(Vec2 v) {
    const double length = std::hypot(v.x, v.y);
    return length > 1 ? Vec2{v.x / length, v.y / length} : v;
}

// The longer axis wins and a tie goes sideways: (0.6, -0.6) gives Right, (0.2, -0.7) gives Up, and
// (0.4, 0.4) gives -1.
int directionOf(Vec2 v) {
    if (std::max(std::fabs(v.x), std::fabs(v.y)) < kStickStep) return -1;
    if (std::fabs(v.x) >= std::fabs(v.y))
        return static_cast<int>(v.x < 0 ? Direction::Left : Direction::Right);
    return static_cast<int>(v.y < 0 ? Direction::Up : Direction::Down);
}

}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
    for (const NamedKey& k : kNamedKeys)
        if (k.name == name) return k.key;
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return letterKey(name[0]);
    return std::nullopt;
}

std::string keyName(Key key) {
    for (const NamedKey& k : kNamedKeys)
        if (k.key == key) return std::string(k.name);
    // A key outside the table must be a letter: value 4 less A's 2 gives 'c'.
    return std::string(1, char('a' + (static_cast<int>(key) - static_cast<int>(Key::A))));
}

void Input::applyStick(int player, Vec2 deflection) {
    if (player < 0 || player >= kPlayers) return;
    sticks_[player] = withinUnit(deflection);
    const int d = directionOf(sticks_[player]);
    // Only a change of direction steps, so a stick held right steps once; passing through -1 arms
    // it again.
    if (d >= 0 && d != stickDirection_[player]) stepped_[d] = controlPressed_ = true;
    stickDirection_[player] = d;
}

void Input::beginFrame() {
    for (auto& t : touches_)
        t.pressed = t.released = false;
    for (auto& k : keys_)
        k.pressed = k.released = false;
    stepped_ = {};
    controlPressed_ = false;

    std::array<bool, kPointCount> changed{};
    std::array<bool, kKeyCount> keyChanged{};
    // Each break leaves its event unpopped: down, up, down of one key queued together take three
    // frames.
    while (!pending_.empty()) {
        const InputEvent e = pending_.front();
        using T = InputEvent::Type;
        if (e.type == T::Stick) {
            applyStick(e.point, e.pos);
        } else if (e.type == T::KeyDown || e.type == T::KeyUp) {
            KeyState& k = keys_[idx(e.key)];
            if (keyChanged[idx(e.key)]) break;  // second edge of this key waits a frame
            const bool down = e.type == T::KeyDown;
            // A repeated down for a key already held is no edge, so pressed is not set again.
            if (down != k.down) {
                k.down = down;
                (down ? k.pressed : k.released) = true;
                keyChanged[idx(e.key)] = true;
            }
        } else {
            if (e.point < 0 || e.point >= kPointCount) {
                // Popped here because continue skips the pop at the end; otherwise the loop would
                // never finish.
                pending_.pop_front();
                continue;
            }
            TouchPoint& t = touches_[e.point];
            if (e.type == T::TouchMove) {
                // The frame a point goes down shows where it went down: a quick swipe whose
                // moves came with its press must not read as a tap where the swipe ended.
                if (changed[e.point]) break;
                if (t.down) t.pos = e.pos;
            } else {
                if (changed[e.point]) break;  // second edge of this point waits a frame
                const bool down = e.type == T::TouchDown;
                if (down != t.down) {
                    t.down = down;
                    (down ? t.pressed : t.released) = true;
                    changed[e.point] = true;
                }
                // A lift leaves pos at the last place applied while down.
                if (down) t.pos = e.pos;
            }
        }
        pending_.pop_front();
    }
    for (int k = 0; k < kKeyCount; ++k)
        if (keys_[k].pressed) controlPressed_ = true;
    constexpr std::pair<Key, Direction> kArrows[] = {{Key::Left, Direction::Left},
                                                     {Key::Right, Direction::Right},
                                                     {Key::Up, Direction::Up},
                                                     {Key::Down, Direction::Down}};
    for (auto [key, d] : kArrows)
        if (keyPressed(key)) stepped_[static_cast<int>(d)] = true;
}

void Input::clear() {
    pending_.clear();
    touches_ = {};
    keys_ = {};
    sticks_ = {};
    // Not zeroed like the rest, since 0 is Direction::Left.
    stickDirection_ = {-1, -1};
    stepped_ = {};
    controlPressed_ = false;
}

bool Input::anyTouchDown() const {
    return std::any_of(touches_.begin(), touches_.begin() + kTouchPoints,
                       [](const TouchPoint& t) { return t.down; });
}

bool Input::holding(Direction d) const {
    // Indexed by Direction, so the order must match that enum.
    constexpr Key kArrowOf[] = {Key::Left, Key::Right, Key::Up, Key::Down};
    if (keyHeld(kArrowOf[static_cast<int>(d)])) return true;
    for (int p = 0; p < kPlayers; ++p)
        if (stickDirection_[p] == static_cast<int>(d)) return true;
    return false;
}

Vec2 Input::steer(int player) const {
    if (player < 0 || player >= kPlayers) return {};
    const Key* keys = kSteerKeys[player];
    auto held = [&](int i) { return keyHeld(keys[i]) ? 1.0 : 0.0; };
    const Vec2 s = sticks_[player];
    // Keys and stick add up before the cut: opposite keys cancel, and a stick at 0.5 with right
    // held makes 1.5, cut to 1.
    return withinUnit({s.x + held(1) - held(0), s.y + held(3) - held(2)});
}

}  // namespace aircup
