#pragma once

#include <SDL.h>

namespace aircup::sdl {

// The loop's wait for the window system, with one look at it. SDL's own wait on X looks at
// the connection three times before it sleeps (two pumps and a check of its own), which at
// sixty presents a second was half the game's system calls. This wait takes one look, then
// sleeps on the X connection's socket itself. Where it cannot, because the window system is not
// X or SDL must poll for gamepads or sensors, it is SDL's wait.
class DisplayWait {
  public:
    DisplayWait() = default;
    // Waits on the connection that shows `window`, where that connection is X's.
    explicit DisplayWait(SDL_Window* window);

    enum class End {
        Event,   // the event is in *e, taken from SDL's queue
        Woken,   // the window system spoke, or a signal came: the next look takes what it said
        RanOut,  // the time ran out, and nothing came since this wait looked
    };
    End wait(int millis, SDL_Event* e) const;

  private:
    int socket_ = -1;
};

}  // namespace aircup::sdl
