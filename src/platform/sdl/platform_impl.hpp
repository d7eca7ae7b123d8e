#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/clock.hpp"
#include "engine/frame_pacer.hpp"
#include "platform/sdl/display_wait.hpp"
#include "platform/sdl/gamepads.hpp"
#include "platform/sdl/modal_dialog.hpp"
#include "platform/sdl/page_warmer.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "platform/sdl/touch_slots.hpp"

namespace aircup::sdl {

// The time the previous game frame took, as the loop measured it.
class MeasuredClock final : public FrameClock {
  public:
    std::int64_t lastFrameMicros() const override { return micros_; }
    void set(std::int64_t micros) { micros_ = micros; }

  private:
    std::int64_t micros_ = 20000;
};

}  // namespace aircup::sdl

namespace aircup {

struct SdlPlatform::Impl {
    ~Impl();

    // Set-up (sdl_platform.cpp).
    bool headless = false;
    bool videoStarted = false;
    bool padsStarted = false;
    bool ttfStarted = false;
    sdl::WindowHandle window;
    sdl::Surface surface;  // the software renderer's display when headless
    sdl::RendererHandle sdlRenderer;
    // The window surface's pages, faulted in beside the first picture's drawing.
    sdl::PageWarmer surfacePages;
    std::unique_ptr<sdl::SdlRenderer> renderer;
    std::unique_ptr<sdl::SdlAudio> audio;
    FixedClock fixedClock;
    sdl::MeasuredClock measuredClock;
    std::string rendererName;
    std::string rendererChoice;  // why this renderer, for a verbose run
    PlatformOptions::RendererKind rendererKind = PlatformOptions::RendererKind::Auto;
    bool softwareChosen = false;  // asked for, or judged best when the choice was left open
    bool vsync = false;
    // What the first picture does not need starts once it is on screen: gamepads, the sound,
    // the icon.
    std::function<Pixmap()> makeIcon;
    bool startedLate = false;
    void startLate();

    // The loop (sdl_loop.cpp).
    void handle(const SDL_Event& e, Game& game);
    void pointerDown(std::int64_t finger, Vec2 pos, Game& game);
    void pointerMove(std::int64_t finger, Vec2 pos, Game& game);
    void pointerUp(std::int64_t finger, Vec2 pos, Game& game);
    void keyDown(const SDL_Keysym& k, bool repeat, Game& game);
    void keyUp(const SDL_Keysym& k, Game& game);
    void releaseAll(Game& game, bool touchesToo);
    void toggleFullScreen();
    // A window of a sensible size centred on that display (sdl_platform.cpp).
    WindowPlace defaultWindow(int display) const;
    // The picture fits the window again after any change of its size.
    void refit(Game& game);
    void setPaused(bool on, Game& game);
    void syncModal(Game& game);
    void answer(Game& game, sdl::ModalDialog::Action action);
    void present(Game& game);
    void runFrame(Game& game);
    // One turn of the desktop's real-time loop: events, the frames that are due, a present, and
    // a wait when ahead. False once the game ended or the window closed.
    bool step(Game& game);
    void runWindowed(Game& game);
    void runHeadless(Game& game);
    // Nothing runs nor is drawn: the app is in the background or the window minimised.
    bool held() const { return background || minimised; }
    Vec2 windowToDisplay(double x, double y) const;
    bool caretOn() const;

    sdl::ModalDialog dialog;
    sdl::TouchSlots slots;
    sdl::Gamepads pads;
    WindowPlace windowed;   // the window's place when last in a window (or the one it will take)
    bool pausable = false;  // the real-time loop runs: focus loss, P and Start pause it
    bool paused = false;
    Vec2 windowSize;  // as last fitted
    std::array<bool, kKeyCount> keysDown{};
    bool closed = false;
    bool background = false;
    bool minimised = false;
    bool dirty = true;
    // The last turn's wait ran out with nothing from the window system: it looked last.
    bool waitedOut = false;
    sdl::DisplayWait displayWait;
    std::uint64_t caretStart = 0;
    FramePacer pacer;
    std::uint64_t previousFrame = 0;  // start of the previous game frame
    std::int64_t nextRefresh = 0;     // when, without a present that waits for it, one is due
    std::uint64_t sampleStart = 0;    // the run of presents checked against the refresh
    int presents = 0;
};

}  // namespace aircup
