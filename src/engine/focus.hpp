#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/entity.hpp"

namespace aircup {

class Draw;
class Game;

// The keyboard's and gamepads' way through a screen without a pointer. The arrows (a d-pad, a
// stick) move a visible focus between the places the current screen's entities offer; Enter
// (a gamepad's A) presses the focused one with a tap at its centre, through the touch input as
// a finger would. The focus shows from the first key and hides when a finger or the mouse goes
// down, until a key is used again.
class Focus {
  public:
    // Runs once a frame, after the input is applied and before the entities see it.
    void frame(Game& game);
    // The outline around the focused place, in display pixels (the overlay pass).
    void draw(const Game& game, Draw& d) const;
    bool shown() const { return shown_; }
    // The focused place in screen units, and the type of the entity that offers it.
    std::optional<Rect> focused(const Game& game) const;
    const Entity* focusedEntity(const Game& game) const;

  private:
    struct Place {
        Entity* entity = nullptr;
        int index = 0;
        Entity::FocusTarget target;
    };
    std::vector<Place> places(const Game& game) const;
    std::optional<Place> current(const Game& game) const;
    void take(const Place& p);
    void move(Game& game, Direction d);
    void press(Game& game, Rect r);

    std::string screen_;  // where the focus was last placed
    EntityId entity_ = kNoEntity;
    int index_ = 0;
    Rect last_{};
    bool hasLast_ = false;
    bool shown_ = false;
    bool tapDown_ = false;           // the tap's press was queued: its release goes next frame
    std::array<int, 4> heldFor_{};   // frames each way has been held, for the repeat
    std::array<bool, 4> carried_{};  // held since before this screen opened
    int settle_ = 0;                 // frames before a new screen takes a step
};

}  // namespace aircup
