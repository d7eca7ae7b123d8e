#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/geometry.hpp"

namespace aircup {

// Fingers on the glass (the mouse is one of them), numbered 0 to 4.
inline constexpr int kTouchPoints = 5;
// Each player's steering (keys, a gamepad) drives a finger of its own, numbered after the real
// ones: it steers a paddle as a finger would, and taps nothing.
inline constexpr int kPlayers = 2;
inline constexpr int kPointCount = kTouchPoints + kPlayers;
inline constexpr int steeringFinger(int player) {
    return kTouchPoints + player;
}

// Keys the game answers: the device Back key, space, the letters a-z, the arrows and Enter.
enum class Key : int { Back = 0, Space = 1, A = 2, Z = A + 25, Left, Right, Up, Down, Enter };
inline constexpr int kKeyCount = static_cast<int>(Key::Enter) + 1;
inline constexpr Key letterKey(char c) {
    return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
}
// "back", "space", one letter, "left", "right", "up", "down" or "enter"; nullopt otherwise.
std::optional<Key> keyFromName(std::string_view name);
// The name keyFromName reads back.
std::string keyName(Key key);

// A way through a menu: the arrows, a gamepad's d-pad or stick.
enum class Direction { Left, Right, Up, Down };

struct TouchPoint {
    bool down = false;      // held this frame (also in the frame it was pressed)
    bool pressed = false;   // went down this frame
    bool released = false;  // lifted this frame
    Vec2 pos;               // display pixels; kept after release
};

struct InputEvent {
    enum class Type { TouchDown, TouchMove, TouchUp, KeyDown, KeyUp, Stick };
    Type type = Type::TouchDown;
    int point = 0;  // touch events; the player of a stick
    Vec2 pos;       // touch events, display pixels; a stick's deflection, each axis -1 to 1
    Key key = Key::Back;
    // Made by the game itself from other input (a steering finger, the focus's tap): a recording
    // leaves it out, since playing the input back makes it again.
    bool fromGame = false;
};

// Input as the frame loop sees it: events are queued as they arrive and applied at the start of
// the next frame, so a recording of events replays the same frames.
class Input {
  public:
    void queue(const InputEvent& e) {
        if (observer_ && !e.fromGame) observer_(e);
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

    // Points 0 to kPointCount - 1: the fingers, then the players' steering fingers.
    const TouchPoint& touch(int point) const { return touches_.at(point); }
    bool keyPressed(Key k) const { return keys_[idx(k)].pressed; }
    bool keyHeld(Key k) const { return keys_[idx(k)].down; }
    bool keyReleased(Key k) const { return keys_[idx(k)].released; }
    bool anyTouchDown() const;  // a real finger, not a steering one

    // Where a player steers, at most 1 long: player 0 (the right paddle) with the arrows and the
    // first gamepad, player 1 (the left paddle) with W/A/S/D and the second gamepad.
    Vec2 steer(int player) const;
    // A step through a menu began this frame: an arrow pressed, or a stick pushed that way.
    bool stepped(Direction d) const { return stepped_[static_cast<int>(d)]; }
    // An arrow is held that way, or a stick is pushed so.
    bool holding(Direction d) const;
    // Any key, stick or button began to act this frame (the pointer's touches aside).
    bool anyControlPressed() const { return controlPressed_; }

  private:
    struct KeyState {
        bool down = false, pressed = false, released = false;
    };
    static int idx(Key k) { return static_cast<int>(k); }
    void applyStick(int player, Vec2 deflection);

    std::deque<InputEvent> pending_;
    std::function<void(const InputEvent&)> observer_;
    std::array<TouchPoint, kPointCount> touches_{};
    std::array<KeyState, kKeyCount> keys_{};
    std::array<Vec2, kPlayers> sticks_{};
    std::array<int, kPlayers> stickDirection_{-1, -1};  // a Direction, or -1 near the centre
    std::array<bool, 4> stepped_{};
    bool controlPressed_ = false;
};

}  // namespace aircup
