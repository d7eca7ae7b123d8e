#include <algorithm>
#include <optional>
#include <utility>

#include "engine/frame_pacer.hpp"
#include "platform/sdl/pause_notice.hpp"
#include "platform/sdl/platform_impl.hpp"

namespace aircup {

namespace {

using sdl::ModalDialog;
using sdl::TouchSlots;

constexpr std::int64_t kTickMicros = FramePacer::kTickMicros;
// Presents are checked in runs of this many: when they come faster than the display refreshes,
// the driver is not waiting for the refresh (a hidden, remote or virtual display).
constexpr int kPacingSample = 60;
constexpr double kPacedShare = 0.8;
constexpr int kAssumedRefreshHz = 60;
constexpr std::int64_t kCaretMicros = 500000;
// Waits are in whole milliseconds: a refresh is due this much early.
constexpr std::int64_t kWakeSlackMicros = 1000;

std::int64_t micros(std::uint64_t ticks) {
    return std::int64_t(ticks * 1000000 / SDL_GetPerformanceFrequency());
}
std::uint64_t now() {
    return SDL_GetPerformanceCounter();
}

std::int64_t refreshMicros(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0;
    return 1000000 / (known && mode.refresh_rate > 0 ? mode.refresh_rate : kAssumedRefreshHz);
}

std::optional<Key> gameKey(const SDL_Keysym& k) {
    switch (k.scancode) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return Key::Back;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_RETURN2:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        default:
            break;
    }
    if (k.sym == SDLK_SPACE) return Key::Space;
    if (k.sym >= SDLK_a && k.sym <= SDLK_z) return letterKey(char('a' + (k.sym - SDLK_a)));
    return std::nullopt;
}

InputEvent touchEvent(InputEvent::Type type, int point, Vec2 pos) {
    InputEvent e;
    e.type = type;
    e.point = point;
    e.pos = pos;
    return e;
}

InputEvent keyEvent(InputEvent::Type type, Key key) {
    InputEvent e;
    e.type = type;
    e.key = key;
    return e;
}

}  // namespace

Vec2 SdlPlatform::Impl::windowToDisplay(double x, double y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window.get(), &w, &h);
    const Vec2 d = renderer->displaySize();
    return {w > 0 ? x * d.x / w : x, h > 0 ? y * d.y / h : y};
}

bool SdlPlatform::Impl::caretOn() const {
    return (micros(now() - caretStart) / kCaretMicros) % 2 == 0;
}

void SdlPlatform::Impl::syncModal(Game& game) {
    const Modal* m = game.modal();
    if (m && dialog.isOpen() && !dialog.shows(*m)) {
        // Answered elsewhere (a script), and the answer asked again at once.
        dialog.close();
        if (!headless) SDL_StopTextInput();
    }
    if (m && !dialog.isOpen()) {
        dialog.open(*m);
        if (m->kind == Modal::Kind::Prompt && !headless) {
            // Tells an on-screen keyboard or an input method where the text goes.
            const Rect f = dialog.field(renderer->displaySize());
            SDL_Rect where{int(f.left), int(f.top), int(f.width()), int(f.height())};
            SDL_SetTextInputRect(&where);
            SDL_StartTextInput();
        }
        caretStart = now();
        dirty = true;
    } else if (!m && dialog.isOpen()) {
        dialog.close();
        if (!headless) SDL_StopTextInput();
        dirty = true;
    }
}

void SdlPlatform::Impl::answer(Game& game, ModalDialog::Action action) {
    if (action == ModalDialog::Action::None || !dialog.isOpen()) return;
    std::optional<std::string> text;
    if (action == ModalDialog::Action::Accept && game.modal() &&
        game.modal()->kind == Modal::Kind::Prompt)
        text = dialog.text();
    dialog.close();
    if (!headless) SDL_StopTextInput();
    dirty = true;
    game.answerModal(std::move(text));
    // The answer may at once ask another question.
    syncModal(game);
}

void SdlPlatform::Impl::pointerDown(std::int64_t finger, Vec2 pos, Game& game) {
    if (paused) {
        // The tap that wakes the game is not a tap in it.
        setPaused(false, game);
        return;
    }
    const bool toDialog = dialog.isOpen();
    const int point =
        slots.acquire(finger, toDialog ? TouchSlots::Owner::Dialog : TouchSlots::Owner::Game);
    if (point < 0) return;
    if (toDialog) {
        dialog.pointerDown(renderer->displaySize(), pos);
        dirty = true;
    } else {
        game.input().queue(touchEvent(InputEvent::Type::TouchDown, point, pos));
    }
}

void SdlPlatform::Impl::pointerMove(std::int64_t finger, Vec2 pos, Game& game) {
    const int point = slots.find(finger);
    if (point >= 0 && slots.owner(point) == TouchSlots::Owner::Game)
        game.input().queue(touchEvent(InputEvent::Type::TouchMove, point, pos));
}

void SdlPlatform::Impl::pointerUp(std::int64_t finger, Vec2 pos, Game& game) {
    const int point = slots.find(finger);
    if (point < 0) return;
    const TouchSlots::Owner owner = slots.owner(point);
    slots.release(point);
    // A touch that began before a dialog opened still ends for the game, or it would stay held.
    if (owner == TouchSlots::Owner::Game) {
        game.input().queue(touchEvent(InputEvent::Type::TouchUp, point, pos));
    } else if (dialog.isOpen()) {
        dirty = true;
        answer(game, dialog.pointerUp(renderer->displaySize(), pos));
    }
}

void SdlPlatform::Impl::keyDown(const SDL_Keysym& k, bool repeat, Game& game) {
    if (k.scancode == SDL_SCANCODE_F11 && !repeat) {
        toggleFullScreen();
        refit(game);
        return;
    }
    if (dialog.isOpen()) {
        dirty = true;
        if (k.scancode == SDL_SCANCODE_BACKSPACE) {
            dialog.backspace();
        } else if (repeat) {
            return;
        } else if (k.scancode == SDL_SCANCODE_RETURN || k.scancode == SDL_SCANCODE_KP_ENTER ||
                   k.scancode == SDL_SCANCODE_RETURN2) {
            answer(game, ModalDialog::Action::Accept);
        } else if (k.scancode == SDL_SCANCODE_ESCAPE || k.scancode == SDL_SCANCODE_AC_BACK) {
            answer(game, ModalDialog::Action::Cancel);
        } else if (k.sym == SDLK_v && (k.mod & KMOD_CTRL) && SDL_HasClipboardText()) {
            char* clip = SDL_GetClipboardText();
            dialog.insert(clip ? clip : "");
            SDL_free(clip);
        }
        return;
    }
    if (repeat) return;
    if (k.scancode == SDL_SCANCODE_P && pausable) {
        setPaused(!paused, game);
        return;
    }
    if (paused) return;  // the game hears nothing until it plays on
    if (auto key = gameKey(k); key && !keysDown[int(*key)]) {
        keysDown[int(*key)] = true;
        game.input().queue(keyEvent(InputEvent::Type::KeyDown, *key));
    }
}

void SdlPlatform::Impl::keyUp(const SDL_Keysym& k, Game& game) {
    if (auto key = gameKey(k); key && keysDown[int(*key)]) {
        keysDown[int(*key)] = false;
        game.input().queue(keyEvent(InputEvent::Type::KeyUp, *key));
    }
}

void SdlPlatform::Impl::releaseAll(Game& game, bool touchesToo) {
    for (int k = 0; k < kKeyCount; ++k) {
        if (!keysDown[k]) continue;
        keysDown[k] = false;
        game.input().queue(keyEvent(InputEvent::Type::KeyUp, Key(k)));
    }
    pads.releaseAll(game.input());
    if (!touchesToo) return;
    for (int p = 0; p < kTouchPoints; ++p) {
        if (!slots.used(p)) continue;
        if (slots.owner(p) == TouchSlots::Owner::Game)
            game.input().queue(touchEvent(InputEvent::Type::TouchUp, p, game.input().touch(p).pos));
        slots.release(p);
    }
}

void SdlPlatform::Impl::toggleFullScreen() {
    SDL_Window* w = window.get();
    if (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) {
        SDL_SetWindowFullscreen(w, 0);
        // Told its place outright: without a window manager nobody else gives it back, and a
        // window first opened full screen would get the whole desktop back.
        SDL_SetWindowSize(w, windowed.width, windowed.height);
        SDL_SetWindowPosition(w, windowed.x, windowed.y);
    } else {
        // Made the display's size first: without a window manager nothing else would, and the
        // picture, drawn for the whole display, would be cropped.
        const WindowPlace keep = windowed;
        SDL_Rect b{};
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(w)), &b) == 0) {
            SDL_SetWindowPosition(w, b.x, b.y);
            SDL_SetWindowSize(w, b.w, b.h);
        }
        SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
        windowed = keep;
    }
    dirty = true;
}

void SdlPlatform::Impl::refit(Game& game) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window.get(), &w, &h);
    if (!(SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP)) {
        SDL_GetWindowPosition(window.get(), &windowed.x, &windowed.y);
        windowed.width = w;
        windowed.height = h;
    }
    const Vec2 before = renderer->displaySize();
    renderer->refreshDisplaySize();
    const Vec2 after = renderer->displaySize();
    // The kept picture is drawn again for the new shape, so a paused game or a dialog shows it
    // right rather than stretched.
    if (after.x != before.x || after.y != before.y) game.redraw();
    windowSize = {double(w), double(h)};
    dirty = true;
}

void SdlPlatform::Impl::setPaused(bool on, Game& game) {
    if (on == paused) return;
    paused = on;
    dirty = true;
    if (on) {
        releaseAll(game, true);
        return;
    }
    // No frames are owed for the time spent paused.
    pacer.restart(micros(now()));
    presents = 0;
    previousFrame = 0;
}

void SdlPlatform::Impl::handle(const SDL_Event& e, Game& game) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            closed = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            background = true;
            releaseAll(game, true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            background = false;
            dirty = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    minimised = true;
                    releaseAll(game, true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimised = false;
                    dirty = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_MOVED:
                    refit(game);
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    renderer->exposed();
                    dirty = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Key releases go to the window that has the focus. Nobody watches the
                    // game now: it waits, unless a dialog holds it still already.
                    releaseAll(game, false);
                    if (pausable && !game.modal()) setPaused(true, game);
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
            renderer->targetsLost();
            dirty = true;
            break;
        case SDL_RENDER_DEVICE_RESET:
            renderer->deviceLost();
            dirty = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                pointerDown(TouchSlots::kMouse, windowToDisplay(e.button.x, e.button.y), game);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                pointerMove(TouchSlots::kMouse, windowToDisplay(e.motion.x, e.motion.y), game);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                pointerUp(TouchSlots::kMouse, windowToDisplay(e.button.x, e.button.y), game);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Vec2 d = renderer->displaySize();
            const Vec2 pos{double(e.tfinger.x) * d.x, double(e.tfinger.y) * d.y};
            if (e.type == SDL_FINGERDOWN)
                pointerDown(e.tfinger.fingerId, pos, game);
            else if (e.type == SDL_FINGERMOTION)
                pointerMove(e.tfinger.fingerId, pos, game);
            else
                pointerUp(e.tfinger.fingerId, pos, game);
            break;
        }
        case SDL_KEYDOWN:
            keyDown(e.key.keysym, e.key.repeat != 0, game);
            break;
        case SDL_KEYUP:
            keyUp(e.key.keysym, game);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // A dialog takes A as its OK and B as its Cancel, as it takes Enter and Escape.
            if (e.type == SDL_CONTROLLERBUTTONDOWN && dialog.isOpen() &&
                (e.cbutton.button == SDL_CONTROLLER_BUTTON_A ||
                 e.cbutton.button == SDL_CONTROLLER_BUTTON_B)) {
                answer(game, e.cbutton.button == SDL_CONTROLLER_BUTTON_A
                                 ? ModalDialog::Action::Accept
                                 : ModalDialog::Action::Cancel);
                break;
            }
            if (pads.handle(e, game.input(), paused) == sdl::Gamepads::Outcome::Start && pausable)
                setPaused(!paused, game);
            break;
        case SDL_TEXTINPUT:
            if (dialog.isOpen()) {
                dialog.insert(e.text.text);
                dirty = true;
            }
            break;
        default:
            break;
    }
}

void SdlPlatform::Impl::present(Game& game) {
    syncModal(game);
    renderer->showFrame();
    const bool over = dialog.isOpen() || paused;
    if (dialog.isOpen()) dialog.draw(*renderer, renderer->displaySize(), caretOn());
    if (paused) sdl::drawPauseNotice(*renderer, renderer->displaySize());
    renderer->present(over);
    dirty = false;
    startLate();
}

void SdlPlatform::Impl::runFrame(Game& game) {
    // Headless runs keep their fixed tick: the same script plays the same frames anywhere.
    if (!headless) {
        const std::uint64_t start = now();
        measuredClock.set(previousFrame ? micros(start - previousFrame) : kTickMicros);
        previousFrame = start;
    }
    // Headless runs draw every frame as it ends; a window draws between frames at its refresh.
    game.frame(headless ? Game::Drawing::Now : Game::Drawing::Later);
}

void SdlPlatform::Impl::runHeadless(Game& game) {
    // Nobody can answer here: prompts are cancelled and message boxes dismissed.
    while (!game.ended()) {
        if (game.modal()) {
            game.answerModal(std::nullopt);
            continue;
        }
        game.frame();
    }
}

bool SdlPlatform::Impl::step(Game& game) {
    SDL_Event e;
    // Only the turn right after the wait may trust it: a held or paused turn waits its own way.
    const bool lookedLast = std::exchange(waitedOut, false);
    if (held()) {
        // Nothing runs and nothing is drawn until the window or the app comes back.
        if (SDL_WaitEvent(&e)) handle(e, game);
        if (!held()) {
            pacer.restart(micros(now()));
            presents = 0;
        }
        return !closed && !game.ended();
    }
    if (paused) {
        // No frame runs; the last picture stays, with the notice over it.
        if (dirty) present(game);
        if (SDL_WaitEvent(&e)) handle(e, game);
        return !closed && !game.ended();
    }
    syncModal(game);
    // A wait that ran out has just looked at the window system and found nothing, and its
    // wait would have ended at anything since: looking again before the frame would cost a
    // look's calls to the window system for nothing, every refresh.
    if (!lookedLast)
        while (SDL_PollEvent(&e))
            handle(e, game);
    if (closed || game.ended()) return false;
    if (held() || paused) return true;
    syncModal(game);
    // Without a window manager a change of size may come without its event.
    int w = 0, h = 0;
    SDL_GetWindowSize(window.get(), &w, &h);
    if (w != int(windowSize.x) || h != int(windowSize.y)) refit(game);

    // Paced by the display, every turn is a refresh; otherwise the loop keeps the refresh's time.
    const std::int64_t refresh = refreshMicros(window.get());
    const std::int64_t t = micros(now());
    const bool refreshDue = vsync || t >= nextRefresh - kWakeSlackMicros;
    const LoopTurn turn = playTurn(
        game, pacer, t,
        [this](Game& g) {
            runFrame(g);
            syncModal(g);
        },
        refreshDue);
    if (game.ended()) return false;

    if (vsync) {
        // Every refresh gets a present, which waits for it: that paces the loop.
        present(game);
        if (presents++ == 0) sampleStart = now();
        if (presents > kPacingSample) {
            const double period = double(micros(now() - sampleStart)) / kPacingSample;
            if (period < kPacedShare * refreshMicros(window.get())) vsync = false;
            presents = 0;
        }
        return true;
    }
    if (turn.drew || dirty || dialog.isOpen()) {
        present(game);
        // The refreshes keep their own beat, however late this one came; one long missed starts
        // a new beat.
        nextRefresh = std::max(nextRefresh + refresh, micros(now()));
    }
    // A picture still owed (something moves, or frames ran undrawn) waits for the next refresh,
    // and the frames due before it run then, just before it is drawn: waking for each of them
    // on its own would cost a wakeup and a look at the window system for nothing on screen.
    const bool owed = game.moving() || pacer.undrawn() > 0;
    const std::int64_t untilRefresh = nextRefresh - micros(now());
    const std::int64_t untilFrame = pacer.untilDue(micros(now()));
    const std::int64_t wait = game.modal() ? kCaretMicros / 4 : owed ? untilRefresh : untilFrame;
    // Rounded up: waking a little late costs nothing, the owed time carries it.
    if (wait > 0) {
        switch (displayWait.wait(int((wait + 999) / 1000), &e)) {
            case sdl::DisplayWait::End::Event:
                handle(e, game);
                break;
            case sdl::DisplayWait::End::RanOut:
                waitedOut = true;
                break;
            case sdl::DisplayWait::End::Woken:
                break;
        }
    }
    return !closed && !game.ended();
}

void SdlPlatform::Impl::runWindowed(Game& game) {
    pausable = true;
    displayWait = sdl::DisplayWait(window.get());
    refit(game);
    pacer.restart(micros(now()));
    // The first frame is due at once, so the first thing on screen is a picture.
    pacer.oweFrame();
    while (step(game)) {
    }
}

}  // namespace aircup
