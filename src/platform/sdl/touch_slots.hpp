#pragma once

#include <array>
#include <cstdint>

#include "engine/input.hpp"

namespace aircup::sdl {

// Maps SDL's finger ids (and the mouse, under an id of its own) to the game's touch points:
// each new finger takes the lowest free point, so one finger alone is always point 0.
class TouchSlots {
  public:
    static constexpr std::int64_t kMouse = INT64_MIN;
    enum class Owner { Game, Dialog };

    // The point for a new finger, or -1 when all are taken.
    int acquire(std::int64_t finger, Owner owner) {
        if (find(finger) >= 0) return -1;
        for (int i = 0; i < kTouchPoints; ++i) {
            if (!slots_[i].used) {
                slots_[i] = {true, finger, owner};
                return i;
            }
        }
        return -1;
    }
    int find(std::int64_t finger) const {
        for (int i = 0; i < kTouchPoints; ++i)
            if (slots_[i].used && slots_[i].finger == finger) return i;
        return -1;
    }
    Owner owner(int point) const { return slots_[point].owner; }
    bool used(int point) const { return slots_[point].used; }
    void release(int point) { slots_[point].used = false; }

  private:
    struct Slot {
        bool used = false;
        std::int64_t finger = 0;
        Owner owner = Owner::Game;
    };
    std::array<Slot, kTouchPoints> slots_{};
};

}  // namespace aircup::sdl
