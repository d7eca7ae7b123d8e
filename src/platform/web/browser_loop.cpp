#ifdef __EMSCRIPTEN__

#include "platform/web/browser_loop.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/frame_pacer.hpp"
#include "engine/game.hpp"
#include "platform/sdl/modal_dialog.hpp"
#include "platform/sdl/sdl_platform.hpp"

namespace aircup::web {

namespace {

// After a stall (a busy phone, a tab in the background) the pacer catches up by a few frames,
// then lets the time go rather than race through seconds of play.
struct BrowserLoop {
    SdlPlatform* platform = nullptr;
    Game* game = nullptr;
    FramePacer pacer;
    bool shown = false;
    bool soundStarted = false;
    bool textWanted = false;
    bool contextBack = false;  // the canvas got its WebGL context back, with nothing in it
};

std::int64_t nowMicros() {
    return std::int64_t(emscripten_get_now() * 1000);
}

// The page's one game. The browser's callbacks and the page's JavaScript carry no context, so
// this is where they find it.
BrowserLoop theLoop;

void tellPageTextWanted(bool on) {
    // The page's field keeps no more than the prompt does, so the two never disagree.
    EM_ASM(
        {
            if (Module.aircupTextWanted) Module.aircupTextWanted($0, $1);
        },
        on ? 1 : 0, int(sdl::ModalDialog::kMaxBytes));
}

void stop(BrowserLoop& loop) {
    emscripten_cancel_main_loop();
    if (loop.textWanted) tellPageTextWanted(false);
}

void finish(BrowserLoop& loop) {
    stop(loop);
    EM_ASM({
        if (Module.aircupEnded) Module.aircupEnded();
    });
}

// Everything drawn went with the old context: the renderer is made again and the game draws
// itself as it stands at once, since under a dialog or while paused no frame runs.
bool remakePicture(BrowserLoop& loop) {
    std::string why;
    if (!loop.platform->remakeRenderer(&why)) {
        stop(loop);
        EM_ASM(
            {
                if (Module.aircupCannotRun) Module.aircupCannotRun(UTF8ToString($0));
            },
            why.c_str());
        return false;
    }
    loop.game->redraw();
    return true;
}

void step(void* arg) {
    BrowserLoop& loop = *static_cast<BrowserLoop*>(arg);
    Game& game = *loop.game;
    // The browser shows the canvas only once the step that drew it has returned, and opening
    // the sound device takes a slow phone about 0.1 s: so it opens in the step after.
    if (loop.shown && !loop.soundStarted) {
        loop.soundStarted = true;
        loop.platform->startSound();
    }
    if (!loop.platform->pumpEvents(game) || game.ended()) return finish(loop);
    if (loop.contextBack) {
        loop.contextBack = false;
        if (!remakePicture(loop)) return;
    }

    const std::int64_t now = nowMicros();
    if (loop.platform->paused()) {
        // No frame runs and none is owed: the last picture stays, with the notice over it.
        loop.pacer.restart(now);
        loop.platform->present(game);
        return;
    }
    // The very first step draws at once, so the page shows the game as soon as it can.
    if (!loop.shown) loop.pacer.oweFrame();
    // Called at each of the display's refreshes: the picture is drawn between frames.
    const LoopTurn turn =
        playTurn(game, loop.pacer, now, [&loop](Game& g) { loop.platform->runFrame(g); });
    if (game.ended()) return finish(loop);
    loop.platform->present(game);

    if (!loop.shown && turn.ran > 0) {
        loop.shown = true;
        EM_ASM({
            if (Module.aircupFirstFrame) Module.aircupFirstFrame();
        });
    }
    const bool wantText = game.modal() && game.modal()->kind == Modal::Kind::Prompt;
    if (wantText != loop.textWanted) {
        loop.textWanted = wantText;
        tellPageTextWanted(wantText);
    }
}

}  // namespace

void runInBrowser(SdlPlatform& platform, Game& game) {
    theLoop.platform = &platform;
    theLoop.game = &game;
    theLoop.pacer.restart(nowMicros());
    game.store().onWritten([] {
        EM_ASM({
            if (Module.aircupSyncStore) Module.aircupSyncStore();
        });
    });
    // 0: paced by the browser's animation frames; the step itself keeps the game at 50 a second.
    emscripten_set_main_loop_arg(step, &theLoop, 0, 1);
    std::abort();  // not reached: the call above hands the thread to the browser
}

}  // namespace aircup::web

// Frames run so far, for the page's tests to wait for the game rather than for the clock.
extern "C" EMSCRIPTEN_KEEPALIVE double aircup_web_frame() {
    return aircup::web::theLoop.game ? double(aircup::web::theLoop.game->frameCount()) : 0;
}

// The page's canvas now holds `width` x `height` device pixels (web/index.html).
extern "C" EMSCRIPTEN_KEEPALIVE void aircup_web_resize(int width, int height) {
    if (aircup::web::theLoop.platform) aircup::web::theLoop.platform->resizeWindow(width, height);
}

// The page saw the canvas's WebGL context come back after a loss.
extern "C" EMSCRIPTEN_KEEPALIVE void aircup_web_context_restored() {
    aircup::web::theLoop.contextBack = true;
}

// The state dump, for the page's tests: the same JSON the automation contract describes.
extern "C" EMSCRIPTEN_KEEPALIVE const char* aircup_web_state() {
    static std::string text;
    text = aircup::web::theLoop.game ? aircup::web::theLoop.game->dump().dump() : "null";
    return text.c_str();
}

#endif
