#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets.hpp"
#include "engine/audio.hpp"
#include "engine/clock.hpp"
#include "engine/draw.hpp"
#include "engine/game.hpp"
#include "engine/pixmap.hpp"

namespace aircup {

// A window's place on the desktop in a window (its size in the desktop's units, not pixels),
// and whether it is full screen.
struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
    bool fullScreen = false;
};

struct PlatformOptions {
    // A window of this size standing for a display of that size; nullopt: full screen at the
    // desktop's size.
    std::optional<Vec2> window;
    // Where the window was when the game last closed; used when no `window` size is given.
    std::optional<WindowPlace> remembered;
    // Makes the window's icon, once the first picture is on screen; none when empty.
    std::function<Pixmap()> icon;
    // A folder of the game's own where X keeps the table of compose sequences it parsed, for
    // the next start; empty: where X keeps it by itself.
    std::string composeCache;
    // No window on screen and no sound; frames are drawn in memory at `headlessDisplay`.
    bool headless = false;
    Vec2 headlessDisplay{1920, 1080};
    bool sound = true;
    // Auto: in a window OpenGL on a GPU, software where OpenGL would draw on the CPU anyway;
    // headless OpenGL where it works, else software.
    enum class RendererKind { Auto, OpenGL, Software };
    RendererKind renderer = RendererKind::Auto;
    // Says on standard error, once, which renderer draws and why.
    bool verbose = false;
};

// The SDL2 platform: window (or an in-memory display), drawing, input, audio, the frame loop
// and the modal dialogs. Only one platform with a window or OpenGL lives at a time.
class SdlPlatform {
  public:
    // nullptr with a one-line reason when the platform cannot start.
    static std::unique_ptr<SdlPlatform> create(const PlatformOptions& options,
                                               const AssetRegistry& assets, std::string* error);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    Renderer& renderer();
    Audio* audio();  // nullptr: silent
    const FrameClock& clock() const;
    std::string rendererName() const;  // "software", "opengl", ...
    bool headless() const;

    // The real-time loop at 50 game frames a second until the game ends or the window is
    // closed. It pauses when the window loses the focus and on P or a gamepad's Start. Headless,
    // it runs frames as fast as it can until the game ends, cancelling prompts and dismissing
    // message boxes.
    void run(Game& game);
    // Whether the player has paused the game (P, Start, the window's focus lost); the browser's
    // loop runs no frame while it is.
    bool paused() const;
    // The window's place now, its size and place in a window remembered while it is full
    // screen; nullopt headless.
    std::optional<WindowPlace> windowPlace() const;

    // For a caller that steps frames itself but shows them in a window: handles pending window
    // events, touches, keys and dialog input (false once the window was closed), and shows the
    // last picture with any dialog over it.
    bool pumpEvents(Game& game);
    void present(Game& game);
    // Runs one game frame, first telling the frame clock how much wall-clock time passed since
    // the previous one (a whole tick before the first; headless, always a tick).
    void runFrame(Game& game);

    // Opens the sound device if it is not open yet (a browser's page, after its first picture).
    void startSound();

    // The window becomes `width` x `height` pixels, as when a person resizes it (a browser's
    // page that turned or changed size).
    void resizeWindow(int width, int height);

    // Destroys the window's renderer and makes a new one (a browser's WebGL context came back
    // empty after a loss). The drawing interface stays the same object; everything it drew is
    // made again as it is needed. False, with the reason, when no renderer could be made: then
    // nothing can be drawn any more.
    bool remakeRenderer(std::string* error);

    // Draws the current modal dialog over the last picture: in a window on the screen; headless
    // into the kept picture itself, so a following savePng() shows it.
    void drawModal(Game& game);

    struct Impl;

  private:
    explicit SdlPlatform(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace aircup
