/*
 * Builds one run of the game and takes it down again. create makes the assets, then the platform
 * that draws from them, then the services the game is given, and starts the game last. The
 * services point into the session itself, so the session has to outlive its game. Command line
 * options decide which renderer, clock and sound the game gets.
 */
#include "platform/app/session.hpp"

#include <cstdio>

#include "game/setup.hpp"
#include "platform/app/window_memory.hpp"

namespace aircup {

#ifndef __EMSCRIPTEN__
namespace {
constexpr int kIconSize = 64;
}
#endif

std::unique_ptr<Session> Session::create(const CommandLine& o, const std::filesystem::path& dataDir,
                                         std::unique_ptr<SessionAutomation> automation,
                                         std::string* error) {
    // The constructor is private, so make_unique cannot reach it. When a later step returns
    // nullptr, the destructor runs on a half-built session and must cope with a missing game or
    // recorder.
    std::unique_ptr<Session> s(new Session(dataDir));
    s->automation_ = std::move(automation);
    buildGameAssets(s->assets_);

    PlatformOptions po;
    po.window = o.window;
    // Only a plain window run reads and later writes the remembered place. A size given with
    // --window or a scripted run leaves the file as it was.
    s->rememberWindow_ = !o.window && !o.headless && !o.script;
    if (s->rememberWindow_) po.remembered = readWindowPlace(dataDir);
    if (!o.headless) {
#ifndef __EMSCRIPTEN__
        // A page's icon is its favicon (web/): a browser shows no window's icon, so none is drawn.
        po.icon = [assets = &s->assets_] { return gameIcon(*assets, kIconSize); };
#endif
        po.composeCache = (dataDir / "compose-cache").string();
    }
    po.headless = o.headless;
    po.headlessDisplay = o.display;
    po.sound = !o.headless;
    po.verbose = o.verbose;
    using Kind = PlatformOptions::RendererKind;
    // A name other than "opengl" or "software" ends up as Auto.
    const std::string renderer = o.renderer.value_or(o.headless ? "software" : "auto");
    po.renderer = renderer == "opengl"     ? Kind::OpenGL
                  : renderer == "software" ? Kind::Software
                                           : Kind::Auto;
    s->platform_ = SdlPlatform::create(po, s->assets_, error);
    if (!s->platform_) return nullptr;

    Services services;
    services.renderer = &s->platform_->renderer();
    // The automation may put its own renderer in front of the platform's; the game then draws
    // through that one.
    if (s->automation_) services.renderer = &s->automation_->renderer(s->platform_->renderer());
    services.audio = s->platform_->audio();
    services.clock = o.headless ? &s->fixedClock_ : &s->platform_->clock();
    services.store = &s->store_;
    services.assets = &s->assets_;
    services.display = s->platform_->renderer().displaySize();
    services.seed = o.seed;
    services.dataDir = dataDir.string();
    // In a window a stray R would throw the cup away: the developer keys are asked for there.
    services.developerKeys = o.headless || o.script || o.developer;

    s->game_ = std::make_unique<Game>(services);
    Game& game = *s->game_;
    setupGame(game);
    game.setAutoplay(o.autoplay);
    // The recorder has to watch the game from before its first frame, or input at the start would
    // be lost to the replay.
    if (s->automation_ &&
        !s->automation_->attach(game, s->platform_->renderer().displaySize(), error))
        return nullptr;
    game.start();
    return s;
}

Session::~Session() {
    // The recorder detaches its observers from the game here, so the game must still exist. After
    // an earlier finishRecording this call does nothing.
    finishRecording(nullptr);
    // The game's entities may still use the platform's services while they go.
    game_.reset();
}

void Session::runWindowed() {
    platform_->run(*game_);
    if (!rememberWindow_) return;
    // A failed write is only a warning: the run's exit status does not change.
    if (const auto place = platform_->windowPlace(); place && !writeWindowPlace(dataDir_, *place))
        std::fprintf(stderr, "aircup: the window's place was not remembered: cannot write \"%s\"\n",
                     (dataDir_ / kWindowFile).string().c_str());
}

bool Session::showFrame() {
    // Without a window there is nothing to show and nothing to close.
    if (platform_->headless()) return true;
    const bool open = platform_->pumpEvents(*game_);
    platform_->present(*game_);
    return open;
}

}  // namespace aircup
