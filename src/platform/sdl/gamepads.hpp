#pragma once

#include <SDL.h>

#include <array>

#include "engine/input.hpp"

namespace aircup::sdl {

// The gamepads plugged in, one a player: the first the right paddle's, the second the left's.
// A pad plugged in later takes the first free player at once; one pulled out frees its player.
// The left stick and the d-pad steer (and step through menus), A is Enter and B the Back key.
class Gamepads {
  public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    enum class Outcome { None, Start };
    // Handles a controller event, queueing what it means for the game into `input`; while the
    // game is paused only the sticks' places are passed on, no button.
    Outcome handle(const SDL_Event& e, Input& input, bool paused = false);
    // Lets go of every stick and button (the window lost the focus, and with it the pads).
    void releaseAll(Input& input);
    int connected() const;
    void closeAll();

    // A stick's raw reading beyond the dead zone, scaled so that the edge of the dead zone is 0.
    static Vec2 deflection(Sint16 x, Sint16 y);

  private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID id = -1;
        Vec2 stick;    // the left stick, dead zone taken out
        int dpad = 0;  // bits: left, right, up, down
        Sint16 rawX = 0, rawY = 0;
        Vec2 sent;  // the steering last queued
        bool a = false, b = false;
    };
    Pad* find(SDL_JoystickID id);
    void open(int deviceIndex);
    void close(Pad& pad, int player, Input& input);
    void sendSteer(Pad& pad, int player, Input& input);
    static void sendKey(Input& input, Key key, bool down);

    std::array<Pad, kPlayers> pads_{};
};

}  // namespace aircup::sdl
