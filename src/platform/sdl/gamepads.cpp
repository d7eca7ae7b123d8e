/*
 * Turns SDL controller events into the game's input events, with one slot of pads_ for each
 * player, the slot's index being the player number. handle() keeps a pad's raw axes, d-pad bits
 * and buttons, and sendSteer() folds stick and d-pad into one vector that is queued only when it
 * changes. Enter and Back go out through sendKey(), while Start is returned to the caller as an
 * Outcome. Unplugging a pad and losing the focus both run through close(), which queues the
 * releases so that nothing stays held.
 */
#include "platform/sdl/gamepads.hpp"

#include <cmath>

namespace aircup::sdl {

namespace {

// A stick at rest reads a little off centre; this much of its travel counts as the centre.
constexpr double kDeadZone = 0.25;
constexpr double kAxisRange = 32767;

// One bit a direction, so several can be held at once: right and up together are 2 | 4 = 6.
constexpr int kDpadLeft = 1, kDpadRight = 2, kDpadUp = 4, kDpadDown = 8;

int dpadBit(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return kDpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return kDpadRight;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return kDpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return kDpadDown;
        default:
            return 0;
    }
}

}  // namespace

Gamepads::~Gamepads() {
    closeAll();
}

void Gamepads::closeAll() {
    for (Pad& p : pads_) {
        if (p.controller) SDL_GameControllerClose(p.controller);
        p = Pad{};
    }
}

// The dead zone is taken from the stick's length and not from each axis, which keeps the
// direction. With y at 0, x = 16384 has a length of about 0.5 and comes out as (0.5 - 0.25) /
// 0.75, about 0.33.
Vec2 Gamepads::deflection(Sint16 x, Sint16 y) {
    // A Sint16 goes down to -32768, which the division would put just past -1.
    const Vec2 v{std::max(-1.0, x / kAxisRange), std::max(-1.0, y / kAxisRange)};
    const double length = std::hypot(v.x, v.y);
    if (length <= kDeadZone) return {};
    // Both axes at full travel have a length of about 1.41, hence the cap at 1.
    const double scaled = std::min(1.0, (length - kDeadZone) / (1 - kDeadZone));
    return {v.x / length * scaled, v.y / length * scaled};
}

int Gamepads::connected() const {
    int n = 0;
    for (const Pad& p : pads_)
        n += p.controller != nullptr;
    return n;
}

Gamepads::Pad* Gamepads::find(SDL_JoystickID id) {
    for (Pad& p : pads_)
        if (p.controller && p.id == id) return &p;
    return nullptr;
}

void Gamepads::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // The added event carries a device index, but later events carry the instance id, so the id is
    // what a slot keeps.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (find(id)) return;  // pads there at start-up are announced too
    for (Pad& p : pads_) {
        if (p.controller) continue;
        p = Pad{};
        p.controller = SDL_GameControllerOpen(deviceIndex);
        if (p.controller) p.id = id;
        return;
    }
}

// Queues the end of all the pad holds but leaves the controller itself open: the removal case
// closes it afterwards, and releaseAll() keeps it for when the focus returns.
void Gamepads::close(Pad& pad, int player, Input& input) {
    pad.stick = {};
    pad.dpad = 0;
    sendSteer(pad, player, input);
    if (pad.a) sendKey(input, Key::Enter, false);
    if (pad.b) sendKey(input, Key::Back, false);
    pad.a = pad.b = false;
}

void Gamepads::sendKey(Input& input, Key key, bool down) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = key;
    input.queue(e);
}

void Gamepads::sendSteer(Pad& pad, int player, Input& input) {
    Vec2 v = pad.stick;
    v.x += ((pad.dpad & kDpadRight) ? 1 : 0) - ((pad.dpad & kDpadLeft) ? 1 : 0);
    v.y += ((pad.dpad & kDpadDown) ? 1 : 0) - ((pad.dpad & kDpadUp) ? 1 : 0);
    const double length = std::hypot(v.x, v.y);
    // Stick and d-pad add up, so the sum can pass full deflection: stick right at 1 with d-pad up
    // gives (1, -1), brought back to about (0.71, -0.71).
    if (length > 1) v = {v.x / length, v.y / length};
    if (v.x == pad.sent.x && v.y == pad.sent.y) return;
    pad.sent = v;
    InputEvent e;
    e.type = InputEvent::Type::Stick;
    e.point = player;
    e.pos = v;
    input.queue(e);
}

Gamepads::Outcome Gamepads::handle(const SDL_Event& e, Input& input, bool paused) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            open(e.cdevice.which);
            return Outcome::None;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (int player = 0; player < kPlayers; ++player) {
                Pad& p = pads_[player];
                if (!p.controller || p.id != e.cdevice.which) continue;
                close(p, player, input);
                SDL_GameControllerClose(p.controller);
                p = Pad{};
            }
            return Outcome::None;
        default:
            break;
    }
    const bool axis = e.type == SDL_CONTROLLERAXISMOTION;
    const bool button = e.type == SDL_CONTROLLERBUTTONDOWN || e.type == SDL_CONTROLLERBUTTONUP;
    if (!axis && !button) return Outcome::None;
    Pad* pad = find(axis ? e.caxis.which : e.cbutton.which);
    if (!pad) return Outcome::None;
    const int player = int(pad - pads_.data());
    if (axis) {
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad->rawX = e.caxis.value;
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad->rawY = e.caxis.value;
        pad->stick = deflection(pad->rawX, pad->rawY);
        sendSteer(*pad, player, input);
        return Outcome::None;
    }
    const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
    if (const int bit = dpadBit(e.cbutton.button)) {
        pad->dpad = down ? pad->dpad | bit : pad->dpad & ~bit;
        sendSteer(*pad, player, input);
    } else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A && down != pad->a) {
        // A press during a pause is neither queued nor remembered. A release still goes out, or a
        // key pressed before the pause would stay down in the game.
        pad->a = down && !paused;
        if (!paused || !down) sendKey(input, Key::Enter, down);
    } else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B && down != pad->b) {
        pad->b = down && !paused;
        if (!paused || !down) sendKey(input, Key::Back, down);
    } else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START && down) {
        return Outcome::Start;
    }
    return Outcome::None;
}

void Gamepads::releaseAll(Input& input) {
    for (int player = 0; player < kPlayers; ++player) {
        Pad& p = pads_[player];
        if (!p.controller) continue;
        // Cleared too, or the next motion on one axis would bring back the other axis's old
        // reading.
        p.rawX = p.rawY = 0;
        close(p, player, input);
    }
}

}  // namespace aircup::sdl
