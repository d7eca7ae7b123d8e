#include "engine/input.hpp"

#include <algorithm>

namespace aircup {

std::optional<Key> keyFromName(std::string_view name) {
    if (name == "back") return Key::Back;
    if (name == "space") return Key::Space;
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return letterKey(name[0]);
    return std::nullopt;
}

void Input::beginFrame() {
    for (auto& t : touches_)
        t.pressed = t.released = false;
    for (auto& k : keys_)
        k.pressed = k.released = false;

    std::array<bool, kTouchPoints> changed{};
    std::array<bool, kKeyCount> keyChanged{};
    while (!pending_.empty()) {
        const InputEvent e = pending_.front();
        using T = InputEvent::Type;
        if (e.type == T::KeyDown || e.type == T::KeyUp) {
            KeyState& k = keys_[idx(e.key)];
            if (keyChanged[idx(e.key)]) break;  // second edge of this key waits a frame
            const bool down = e.type == T::KeyDown;
            if (down != k.down) {
                k.down = down;
                (down ? k.pressed : k.released) = true;
                keyChanged[idx(e.key)] = true;
            }
        } else {
            if (e.point < 0 || e.point >= kTouchPoints) {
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
                if (down) t.pos = e.pos;
            }
        }
        pending_.pop_front();
    }
}

void Input::clear() {
    pending_.clear();
    touches_ = {};
    keys_ = {};
}

bool Input::anyTouchDown() const {
    return std::any_of(touches_.begin(), touches_.end(),
                       [](const TouchPoint& t) { return t.down; });
}

}  // namespace aircup
