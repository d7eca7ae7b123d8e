// The loop's wait on a real X server: it hands over what SDL holds, wakes when the server
// speaks, and runs out only when nothing came.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/sdl/display_wait.hpp"
#include "window/screens.hpp"
#include "window/x_display.hpp"

namespace aircup::xtest {

namespace {

using End = sdl::DisplayWait::End;
using Clock = std::chrono::steady_clock;

// Long enough that a wait which slept through would fail however slow the machine.
constexpr int kLongWaitMs = 20000;

// The D-Bus and X libraries SDL starts keep memory to the end of the process: what they take
// while the window opens is theirs, not a leak of the wait's.
struct LibrariesKeepTheirOwn {
#if defined(__SANITIZE_ADDRESS__)
    LibrariesKeepTheirOwn() {
        __lsan_disable();
    }
    ~LibrariesKeepTheirOwn() {
        __lsan_enable();
    }
#endif
};

struct Waited {
    End end;
    std::chrono::milliseconds took;
};

Waited timed(const sdl::DisplayWait& wait, int millis, SDL_Event* e) {
    const auto start = Clock::now();
    const End end = wait.wait(millis, e);
    return {end, std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start)};
}

}  // namespace

TEST(DisplayWait, EndsAtWhatSdlHoldsOrTheServerSaysAndRunsOutOnlyOnSilence) {
    if (!missingTools().empty()) GTEST_SKIP() << "needs Xvfb and its tools";
    const std::filesystem::path artefacts = artefactDir("display-wait");
    std::filesystem::create_directories(artefacts);
    XDisplay x(640, 480, artefacts / "xvfb.log");
    setenv("DISPLAY", x.name().c_str(), 1);
    // No session bus started for the test's display, as the game starts none for its own.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    SDL_Window* window = nullptr;
    {
        [[maybe_unused]] const LibrariesKeepTheirOwn opening;
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("wait", 0, 0, 320, 240, SDL_WINDOW_SHOWN);
    }
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Event e;
    // What the new window brings (map, expose, focus) is taken first.
    while (SDL_WaitEventTimeout(&e, 300)) {
    }
    const sdl::DisplayWait wait(window);

    // Quiet: the wait lasts its time.
    EXPECT_EQ(wait.wait(30, &e), End::RanOut);

    // An event SDL holds already is handed over at once.
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    ASSERT_EQ(SDL_PushEvent(&user), 1);
    const Waited queued = timed(wait, kLongWaitMs, &e);
    EXPECT_EQ(queued.end, End::Event);
    EXPECT_EQ(e.type, SDL_USEREVENT);
    EXPECT_LT(queued.took.count(), kLongWaitMs / 2);

    // Another client moves the window while this one sleeps: the server tells it so.
    std::thread mover([&x] {
        x.xdotool({"sleep", "0.3", "search", "--name", "^wait$", "windowmove", "40", "30"});
    });
    const Waited told = timed(wait, kLongWaitMs, &e);
    mover.join();
    EXPECT_NE(told.end, End::RanOut);
    EXPECT_LT(told.took.count(), kLongWaitMs / 2);

    SDL_DestroyWindow(window);
    SDL_Quit();
}

}  // namespace aircup::xtest
