#ifdef __EMSCRIPTEN__

// The phone keyboard types into a text field of the page (see web/pre.js); its text and its
// editing keys reach the game's prompt as the SDL events a desktop keyboard would make.

#include <SDL.h>
#include <emscripten.h>

#include <initializer_list>

namespace {

void push(SDL_Event& e) {
    if (SDL_PushEvent(&e) < 0) SDL_Log("aircup: a typed key was lost: %s", SDL_GetError());
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void aircup_web_text(const char* utf8) {
    // SDL's text events hold a few bytes each: long pastes arrive in whole-character pieces.
    while (utf8 && *utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        const size_t used = SDL_utf8strlcpy(e.text.text, utf8, sizeof e.text.text);
        if (used == 0) break;
        push(e);
        utf8 += used;
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void aircup_web_key(const char* name) {
    const SDL_Scancode code = SDL_GetScancodeFromName(name);
    if (code == SDL_SCANCODE_UNKNOWN) return;
    for (const Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        push(e);
    }
}

#endif
