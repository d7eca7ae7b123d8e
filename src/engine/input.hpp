#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/geometry.hpp"

namespace aircup {

inline constexpr int kTouchPoints = 5;

// Keys the game answers: the device Back key, space and the letters a-z.
enum class Key : int { Back = 0, Space = 1, A = 2, Z = A + 25 };
inline constexpr int kKeyCount = static_cast<int>(Key::Z) + 1;
inline constexpr Key letterKey(char c) {
    return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
}
// "back", "space" or one letter; nullopt for anything else.
std::optional<Key> keyFromName(std::string_view name);

struct TouchPoint {
    bool down = false;      // held this frame (also in the frame it was pressed)
    bool pressed = false;   // went down this frame
    bool released = false;  // lifted this frame
    Vec2 pos;               // display pixels; kept after release
};

struct InputEvent {
    enum class Type { TouchDown, TouchMove, TouchUp, KeyDown, KeyUp };
    Type type = Type::TouchDown;
    int point = 0;  // touch events
    Vec2 pos;       // touch events, display pixels
    Key key = Key::Back;
};

// Input as the frame loop sees it: events are queued as they arrive and applied at the start of
// the next frame, so a recording of events replays the same frames.
class Input {
  public:
    void queue(const InputEvent& e) {
        if (observer_) observer_(e);
        pending_.push_back(e);
    }
    // Sees every event as it is queued, e.g. to record a session; empty to stop.
    void setObserver(std::function<void(const InputEvent&)> observer) {
        observer_ = std::move(observer);
    }
    // Applies queued events. A touch that goes down and up within one frame is still pressed in
    // this frame; its release is kept for the next, so no tap is lost.
    void beginFrame();
    void clear();

    const TouchPoint& touch(int point) const { return touches_.at(point); }
    bool keyPressed(Key k) const { return keys_[idx(k)].pressed; }
    bool keyHeld(Key k) const { return keys_[idx(k)].down; }
    bool keyReleased(Key k) const { return keys_[idx(k)].released; }
    bool anyTouchDown() const;

  private:
    struct KeyState {
        bool down = false, pressed = false, released = false;
    };
    static int idx(Key k) { return static_cast<int>(k); }

    std::deque<InputEvent> pending_;
    std::function<void(const InputEvent&)> observer_;
    std::array<TouchPoint, kTouchPoints> touches_{};
    std::array<KeyState, kKeyCount> keys_{};
};

}  // namespace aircup
