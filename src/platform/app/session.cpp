#include "platform/app/session.hpp"

#include "assets/build.hpp"
#include "platform/headless/null_renderer.hpp"
#include "shell/autoplay.hpp"
#include "shell/setup.hpp"

namespace aircup {

std::unique_ptr<Session> Session::create(const CommandLine& o, const std::filesystem::path& dataDir,
                                         std::string* error) {
    std::unique_ptr<Session> s(new Session(dataDir));
    buildAssets(s->assets_);
    if (!o.headless) {
        *error = "this build cannot open a window yet; run with --headless";
        return nullptr;
    }
    s->renderer_ = std::make_unique<NullRenderer>(o.display);

    Services services;
    services.renderer = s->renderer_.get();
    services.audio = s->audio_;
    services.clock = o.headless ? &s->fixedClock_ : s->windowClock_;
    services.store = &s->store_;
    services.assets = &s->assets_;
    if (o.headless) services.display = o.display;
    services.seed = o.seed;
    services.dataDir = dataDir.string();

    s->game_ = std::make_unique<Game>(services);
    Game& game = *s->game_;
    setupGame(game);
    game.setAutopilot(makeAutopilot());
    game.setAutoplay(o.autoplay);
    game.start();
    return s;
}

Session::~Session() {
    // The game's entities may still use the platform's services while they go.
    game_.reset();
}

void Session::runWindowed() {
    if (runWindowed_) runWindowed_(*game_);
}

}  // namespace aircup
