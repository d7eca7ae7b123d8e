#include "platform/sdl/display_wait.hpp"

#include <cstring>

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
#include <poll.h>

#include <SDL_syswm.h>
#define AIRCUP_WAIT_ON_X 1
#endif

namespace aircup::sdl {

namespace {

// Input SDL reads only by polling its devices: its wait then looks every millisecond, and so
// must this one.
bool sdlPolls() {
    return (SDL_WasInit(SDL_INIT_JOYSTICK) && SDL_NumJoysticks() > 0) ||
           (SDL_WasInit(SDL_INIT_SENSOR) && SDL_NumSensors() > 0);
}

}  // namespace

DisplayWait::DisplayWait([[maybe_unused]] SDL_Window* window) {
#ifdef AIRCUP_WAIT_ON_X
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!window || !driver || std::strcmp(driver, "x11") != 0) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
        info.info.x11.display)
        socket_ = ConnectionNumber(info.info.x11.display);
#endif
}

DisplayWait::End DisplayWait::wait(int millis, SDL_Event* e) const {
#ifdef AIRCUP_WAIT_ON_X
    if (socket_ >= 0 && !sdlPolls()) {
        // The look reads all the connection holds, events and all, and sends what Xlib kept
        // back: once it found nothing, only new words from the server can end the wait.
        SDL_PumpEvents();
        if (SDL_PeepEvents(e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
            return End::Event;
        pollfd x{socket_, POLLIN, 0};
        return poll(&x, 1, millis) == 0 ? End::RanOut : End::Woken;
    }
#endif
    return SDL_WaitEventTimeout(e, millis) ? End::Event : End::RanOut;
}

}  // namespace aircup::sdl
