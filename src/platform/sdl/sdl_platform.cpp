#include "platform/sdl/sdl_platform.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/sdl/gl_kind.hpp"
#include "platform/sdl/platform_impl.hpp"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/web/browser_loop.hpp"
#endif

namespace aircup {

namespace {

using Kind = PlatformOptions::RendererKind;

constexpr const char* kTitle = "aircup";
// Allocations from this size up get pages of their own, given back to the system when freed.
constexpr int kOwnPagesBytes = 256 * 1024;
constexpr const char* kDialogFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string rendererNameOf(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(r, &info) == 0 && info.name ? info.name : "unknown";
}

// Some drivers create fine and then draw nothing (or the wrong thing); draw a known picture
// into a target texture and read it back before trusting one.
bool drawsCorrectly(SDL_Renderer* r) {
    sdl::Texture t(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 8, 8));
    if (!t || SDL_SetRenderTarget(r, t.get()) != 0) return false;
    SDL_SetRenderDrawColor(r, 255, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawColor(r, 0, 0, 255, 255);
    const SDL_Rect box{2, 2, 4, 4};
    SDL_RenderFillRect(r, &box);
    SDL_Vertex tri[3] = {{{0, 8}, {0, 255, 0, 255}, {0, 0}},
                         {{3, 8}, {0, 255, 0, 255}, {0, 0}},
                         {{0, 5}, {0, 255, 0, 255}, {0, 0}}};
    SDL_RenderGeometry(r, nullptr, tri, 3, nullptr, 0);
    Uint32 px[64] = {};
    const bool read = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px, 32) == 0;
    SDL_SetRenderTarget(r, nullptr);
    return read && px[0] == 0xFFFF0000u && px[3 * 8 + 3] == 0xFF0000FFu &&
           px[7 * 8 + 0] == 0xFF00FF00u && px[7 * 8 + 7] == 0xFFFF0000u;
}

// The dialog reads best in the plain face; any face the game ships will do otherwise.
std::string dialogFont(const AssetRegistry& assets) {
    std::error_code ec;
    if (std::filesystem::exists(kDialogFont, ec)) return kDialogFont;
    for (const auto& [name, font] : assets.fonts())
        if (std::filesystem::exists(font.file, ec)) return font.file;
    return kDialogFont;
}

bool startVideo(const char* driver, std::string* error) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        const char* current = SDL_GetCurrentVideoDriver();
        if (driver && current && std::strcmp(driver, current) != 0) {
            *error = std::string("video already runs on the ") + current + " driver";
            return false;
        }
    } else if (driver) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        *error = std::string("cannot start video: ") + SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace

SdlPlatform::Impl::~Impl() {
    surfacePages.finish();
    pads.closeAll();
    if (padsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    audio.reset();
    renderer.reset();
    sdlRenderer.reset();
    surface.reset();
    window.reset();
    if (ttfStarted) TTF_Quit();
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

SdlPlatform::SdlPlatform(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlPlatform::~SdlPlatform() = default;

namespace {

// Headless OpenGL: SDL's offscreen video driver with an EGL context, nothing on screen.
bool createOffscreenGl(SdlPlatform::Impl& p, Vec2 display, std::string* error) {
    if (!startVideo("offscreen", error)) return false;
    p.videoStarted = true;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    p.window.reset(SDL_CreateWindow(kTitle, 0, 0, int(display.x), int(display.y),
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
    if (p.window)
        p.sdlRenderer.reset(SDL_CreateRenderer(
            p.window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    if (!p.sdlRenderer || rendererNameOf(p.sdlRenderer.get()) != "opengl" ||
        !drawsCorrectly(p.sdlRenderer.get())) {
        *error = std::string("no working offscreen OpenGL: ") + SDL_GetError();
        p.sdlRenderer.reset();
        p.window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        p.videoStarted = false;
        return false;
    }
    return true;
}

// Headless software: a surface in memory and SDL's software renderer; needs no video at all.
bool createSoftware(SdlPlatform::Impl& p, Vec2 display, std::string* error) {
    p.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, int(display.x), int(display.y), 32,
                                                   SDL_PIXELFORMAT_ARGB8888));
    if (p.surface) p.sdlRenderer.reset(SDL_CreateSoftwareRenderer(p.surface.get()));
    if (!p.sdlRenderer) {
        *error = std::string("cannot make a software renderer: ") + SDL_GetError();
        return false;
    }
    return true;
}

// A window leaving full screen without a place of its own takes this much of the desktop.
constexpr double kWindowShare = 0.8;
// A remembered window smaller than this, or showing less of itself on a display, is not kept.
constexpr int kSmallestWindow = 160;

SDL_Rect usableBounds(int display) {
    SDL_Rect r{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0)
        SDL_GetDisplayBounds(display, &r);
    return r;
}

// The remembered place if it still fits the displays as they are now (shrunk to the display it
// stands on, moved back onto it), else nullopt.
std::optional<WindowPlace> stillFits(const WindowPlace& w) {
    if (w.width < kSmallestWindow || w.height < kSmallestWindow) return std::nullopt;
    const int displays = SDL_GetNumVideoDisplays();
    for (int d = 0; d < displays; ++d) {
        const SDL_Rect b = usableBounds(d);
        const SDL_Rect mine{w.x, w.y, w.width, w.height};
        SDL_Rect seen{};
        if (!SDL_IntersectRect(&b, &mine, &seen) || seen.w < kSmallestWindow ||
            seen.h < kSmallestWindow)
            continue;
        WindowPlace fitted = w;
        fitted.width = std::min(w.width, b.w);
        fitted.height = std::min(w.height, b.h);
        fitted.x = std::clamp(w.x, b.x, b.x + b.w - fitted.width);
        fitted.y = std::clamp(w.y, b.y, b.y + b.h - fitted.height);
        return fitted;
    }
    return std::nullopt;
}

// The display that shows most of the rectangle; -1 for none.
int displayOf(const SDL_Rect& r) {
    int best = -1, most = 0;
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
        SDL_Rect b{}, seen{};
        if (SDL_GetDisplayBounds(d, &b) != 0 || !SDL_IntersectRect(&b, &r, &seen)) continue;
        if (seen.w * seen.h > most) {
            most = seen.w * seen.h;
            best = d;
        }
    }
    return best;
}

SDL_Surface* iconSurface(const Pixmap& icon) {
    // The pixmap's bytes are R, G, B, A whatever the machine's byte order.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.data()), icon.width(),
                                              icon.height(), 32, icon.pitch(),
                                              SDL_PIXELFORMAT_RGBA32);
}

// Pictures (textures, canvases, backdrops) come and go with screens. glibc would raise its
// threshold to the size of the first one freed and keep later ones on the heap, where freed
// pages stay with the process; fixed, each one leaves with its last use. A window's first
// picture is made before: its art, made and handed to textures one after the other, reuses the
// same heap pages instead of faulting in fresh ones for each, and what it freed is given back
// once it is on screen.
void givePicturesPagesOfTheirOwn() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kOwnPagesBytes);
    malloc_trim(0);
#endif
}

// X parses the locale's whole table of compose sequences when it opens its input method, a good
// part of opening the display. Unless the player keeps a cache of their own (X's variable, or
// ~/.compose-cache), X is pointed at a folder of the game's own, where it keeps the parsed table
// for the next start; the sequences all still compose.
void keepComposeTable(const std::string& folder) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    if (folder.empty() || std::getenv("XCOMPOSECACHE")) return;
    std::error_code ec;
    if (const char* home = std::getenv("HOME");
        home && std::filesystem::is_directory(std::filesystem::path(home) / ".compose-cache", ec))
        return;
    std::filesystem::create_directories(folder, ec);
    if (!ec) setenv("XCOMPOSECACHE", folder.c_str(), 0);
#else
    (void)folder;
#endif
}

// D-Bus, finding no session bus named in the environment nor at its usual place, would have one
// started for the display: a fork of dbus-launch before the window opens, and where that is
// installed, a daemon left running after the game. The game wants no bus of its own making;
// with one, nothing changes.
void startNoSessionBus() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
    std::error_code ec;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR");
        run && std::filesystem::exists(std::filesystem::path(run) / "bus", ec))
        return;
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
#endif
}

// The window's renderer: software if so chosen, else the best SDL has, else (Auto) software.
sdl::RendererHandle makeWindowRenderer(SDL_Window* window, Kind kind, bool software) {
    if (software) {
        // Software all the way, straight into the window's surface: SDL would otherwise present
        // that surface through an accelerated renderer of its own.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        return sdl::RendererHandle(
            SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    }
    if (kind == Kind::OpenGL) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    sdl::RendererHandle r(SDL_CreateRenderer(
        window, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE));
    if (!r) r.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE));
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    if (!r && kind == Kind::Auto) r.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    return r;
}

bool createWindowed(SdlPlatform::Impl& p, const PlatformOptions& o, std::string* error) {
    // A finger is a touch only once: no mouse events made from touches, and the other way round.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    keepComposeTable(o.composeCache);
    startNoSessionBus();
    if (!startVideo(nullptr, error)) return false;
    p.videoStarted = true;
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas in device pixels and tells the game (web/index.html): SDL's own
    // high density would size it by CSS pixels times a ratio it rounds its own way.
    Uint32 flags = SDL_WINDOW_SHOWN;
    // With the page's WebGL context waiting, the window is made for it at once: SDL would
    // otherwise make the window again for its renderer, emptying the canvas and sizing it back.
    if (o.renderer != Kind::Software &&
        EM_ASM_INT({ return Module.preinitializedWebGLContext ? 1 : 0; }))
        flags |= SDL_WINDOW_OPENGL;
#else
    // Resizable also when starting full screen, so the window F11 leaves to can be resized.
    // High DPI: the display is the drawable's size in pixels, however the desktop scales.
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    if (o.window) {
        const SDL_Rect b = usableBounds(0);
        p.windowed = {0, 0, int(o.window->x), int(o.window->y), false};
        p.windowed.x = b.x + (b.w - p.windowed.width) / 2;
        p.windowed.y = b.y + (b.h - p.windowed.height) / 2;
    } else if (auto kept = o.remembered ? stillFits(*o.remembered) : std::nullopt) {
        p.windowed = *kept;
    } else {
        // Full screen, as a first start always is; F11 leaves it for a window on its display.
        p.windowed = p.defaultWindow(0);
        p.windowed.fullScreen = true;
    }
    SDL_Rect at{p.windowed.x, p.windowed.y, p.windowed.width, p.windowed.height};
    if (p.windowed.fullScreen) {
        // Opened at the whole display's size: without a window manager nobody else would make
        // it so, and the picture, drawn for the whole display, would be cropped.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        const int display = std::max(0, displayOf(at));
        SDL_GetDisplayBounds(display, &at);
    }
    p.windowed.fullScreen = false;  // the flag lives with the window from now on
    if (o.renderer == Kind::OpenGL) flags |= SDL_WINDOW_OPENGL;
    p.window.reset(SDL_CreateWindow(kTitle, at.x, at.y, at.w, at.h, flags));
    if (!p.window) {
        *error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    p.makeIcon = o.icon;
    bool software = o.renderer == Kind::Software;
    p.rendererChoice = software ? "asked for" : "asked for OpenGL";
    if (o.renderer == Kind::Auto) {
        const sdl::GlKind gl = sdl::judgeOpenGl(p.window.get());
        software = gl.cpuOnly;
        p.rendererChoice = gl.why;
    }
    p.sdlRenderer = makeWindowRenderer(p.window.get(), o.renderer, software);
    if (!p.sdlRenderer) {
        *error = std::string("cannot make a renderer: ") + SDL_GetError();
        return false;
    }
    p.rendererKind = o.renderer;
    p.softwareChosen = software;
    if (software)
        if (SDL_Surface* s = SDL_GetWindowSurface(p.window.get()))
            p.surfacePages.warm(s->pixels, static_cast<std::size_t>(s->pitch) * s->h);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(p.sdlRenderer.get(), &info);
    p.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // Desktop SDL starts with text input on; the dialog turns it on while it wants text.
    SDL_StopTextInput();
    return true;
}

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::create(const PlatformOptions& options,
                                                 const AssetRegistry& assets, std::string* error) {
    std::string scratch;
    if (!error) error = &scratch;
    auto p = std::make_unique<Impl>();
    p->headless = options.headless;
    if (options.headless) {
        givePicturesPagesOfTheirOwn();
        const Vec2 d = options.headlessDisplay;
        if (d.x < 1 || d.y < 1) {
            *error = "the display needs a positive size";
            return nullptr;
        }
        bool made = false;
        std::string glError;
        p->rendererChoice =
            options.renderer == Kind::Auto ? "headless: OpenGL where it works" : "asked for";
        if (options.renderer != Kind::Software) made = createOffscreenGl(*p, d, &glError);
        if (!made && options.renderer == Kind::OpenGL) {
            *error = glError;
            return nullptr;
        }
        if (!made && !createSoftware(*p, d, error)) return nullptr;
    } else {
        if (options.window && (options.window->x < 1 || options.window->y < 1)) {
            *error = "the window needs a positive size";
            return nullptr;
        }
        if (!createWindowed(*p, options, error)) return nullptr;
    }
    if (TTF_Init() != 0) {
        *error = std::string("cannot start fonts: ") + TTF_GetError();
        return nullptr;
    }
    p->ttfStarted = true;
    p->rendererName = rendererNameOf(p->sdlRenderer.get());
    if (options.verbose)
        std::fprintf(stderr, "aircup: drawing with the %s renderer (%s)\n", p->rendererName.c_str(),
                     p->rendererChoice.c_str());
    p->renderer = std::make_unique<sdl::SdlRenderer>(p->sdlRenderer.get(), assets,
                                                     options.headless ? nullptr : p->window.get(),
                                                     p->surface.get());
    p->renderer->addFont(sdl::ModalDialog::kFont,
                         FontAsset{dialogFont(assets), sdl::ModalDialog::kFontPoints});
    // The sound starts after the first picture: opening a device costs a desktop's sound server
    // or a phone tens of milliseconds, and a page's browser holds it silent until the first
    // touch anyway (startSound).
    if (!options.headless && options.sound) p->audio = sdl::SdlAudio::unopened(assets);
    return std::unique_ptr<SdlPlatform>(new SdlPlatform(std::move(p)));
}

Renderer& SdlPlatform::renderer() {
    return *impl_->renderer;
}
Audio* SdlPlatform::audio() {
    return impl_->audio.get();
}
const FrameClock& SdlPlatform::clock() const {
    return impl_->headless ? static_cast<const FrameClock&>(impl_->fixedClock)
                           : impl_->measuredClock;
}
std::string SdlPlatform::rendererName() const {
    return impl_->rendererName;
}
bool SdlPlatform::headless() const {
    return impl_->headless;
}
bool SdlPlatform::paused() const {
    return impl_->paused;
}

std::optional<WindowPlace> SdlPlatform::windowPlace() const {
    const Impl& p = *impl_;
    if (p.headless || !p.window) return std::nullopt;
    WindowPlace w = p.windowed;
    w.fullScreen = (SDL_GetWindowFlags(p.window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    return w;
}

WindowPlace SdlPlatform::Impl::defaultWindow(int display) const {
    const SDL_Rect b = usableBounds(std::max(0, display));
    WindowPlace w;
    w.width = std::max(kSmallestWindow, int(b.w * kWindowShare));
    w.height = std::max(kSmallestWindow, int(b.h * kWindowShare));
    w.x = b.x + (b.w - w.width) / 2;
    w.y = b.y + (b.h - w.height) / 2;
    return w;
}

void SdlPlatform::run(Game& game) {
#ifdef __EMSCRIPTEN__
    // In a browser the page drives the loop, one step per animation frame.
    if (!impl_->headless) {
        impl_->pausable = true;
        web::runInBrowser(*this, game);
    }
#endif
    if (impl_->headless)
        impl_->runHeadless(game);
    else
        impl_->runWindowed(game);
}

void SdlPlatform::Impl::startLate() {
    if (startedLate || headless) return;
    startedLate = true;
    surfacePages.finish();
    givePicturesPagesOfTheirOwn();
    // Gamepads are a nicety: a machine without them plays on.
    padsStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
#ifndef __EMSCRIPTEN__
    // A page starts its sound itself, at the first touch.
    if (audio) audio->start();
#endif
    if (makeIcon && window) {
        const Pixmap pixels = makeIcon();
        if (!pixels.empty())
            if (sdl::Surface icon(iconSurface(pixels)); icon)
                SDL_SetWindowIcon(window.get(), icon.get());
    }
    makeIcon = nullptr;
}

bool SdlPlatform::pumpEvents(Game& game) {
    if (impl_->headless) return true;
    // A loop of the caller's own pumps before its first present.
    impl_->startLate();
    // A dialog the game opened since the last call takes the events from the first one on.
    impl_->syncModal(game);
    SDL_Event e;
    while (SDL_PollEvent(&e))
        impl_->handle(e, game);
    impl_->syncModal(game);
    return !impl_->closed;
}

void SdlPlatform::present(Game& game) {
    if (!impl_->headless) impl_->present(game);
}

void SdlPlatform::runFrame(Game& game) {
    impl_->runFrame(game);
}

void SdlPlatform::startSound() {
    if (impl_->audio) impl_->audio->start();
}

void SdlPlatform::resizeWindow(int width, int height) {
    if (impl_->window && width > 0 && height > 0)
        SDL_SetWindowSize(impl_->window.get(), width, height);
}

bool SdlPlatform::remakeRenderer(std::string* error) {
    Impl& p = *impl_;
    if (p.headless || !p.window) return false;
    // Textures go first: destroying the SDL renderer destroys what it made.
    p.renderer->releaseDevice();
    p.sdlRenderer.reset();
    p.sdlRenderer = makeWindowRenderer(p.window.get(), p.rendererKind, p.softwareChosen);
    if (!p.sdlRenderer) {
        if (error) *error = std::string("cannot make a renderer again: ") + SDL_GetError();
        return false;
    }
    p.renderer->useDevice(p.sdlRenderer.get());
    p.rendererName = rendererNameOf(p.sdlRenderer.get());
    p.dirty = true;
    return true;
}

void SdlPlatform::drawModal(Game& game) {
    Impl& p = *impl_;
    p.syncModal(game);
    if (!p.headless) {
        p.present(game);
        return;
    }
    if (!p.dialog.isOpen()) return;
    p.renderer->drawOverFrame();
    p.dialog.draw(*p.renderer, p.renderer->displaySize(), true);
    p.renderer->finishOverlayDrawing();
}

}  // namespace aircup
