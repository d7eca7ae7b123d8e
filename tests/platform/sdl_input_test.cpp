/*
 * Feeds made-up SDL events and virtual gamepads to a windowed platform and checks what reaches the
 * game's input or the open dialog. The helpers push into SDL's queue, pumpEvents() hands what is
 * there to the dialog or the game, and a frame then turns it into pressed, held and released
 * states. Tests call step() for both halves, or pumpEvents() alone where a dialog must answer
 * before a frame runs. The stick's dead zone is checked by itself, without the fixture.
 */
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/game.hpp"
#include "platform/sdl/gamepads.hpp"
#include "platform/sdl/modal_dialog.hpp"
#include "platform/sdl_fixture.hpp"
#include "support/test_game.hpp"

namespace aircup::testing {
namespace {

// A real window on SDL's offscreen video driver: SDL's own event queue, nothing on screen.
class SdlInputTest : public ::testing::Test {
  protected:
    // The driver is named through the environment because SDL reads it while the platform starts
    // its video; it is unset straight after so that later tests are not bound to it. Window and
    // screen are both 400 x 200, so a window position is the same number in the game's units.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        PlatformOptions o;
        o.window = Vec2{400, 200};
        o.sound = false;
        o.renderer = PlatformOptions::RendererKind::Software;
        platform = SdlPlatform::create(o, assets, &error);
        unsetenv("SDL_VIDEODRIVER");
        ASSERT_TRUE(platform) << error;
        t = std::make_unique<TestGame>(TestGameOptions{
            .renderer = &platform->renderer(), .clock = &platform->clock(), .assets = &assets});
        game = t->game.get();
        game->addScreen({"only", {400, 200}, {}});
        game->setFirstScreen("only");
        game->start();
    }

    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        // SDL_Event is a union: a motion's state lies over the bytes just written for the button,
        // so the motion fields have to be written last.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
            e.motion.which = which;
        }
        SDL_PushEvent(&e);
    }
    // Finger positions are fractions of the window, not pixels: 0.25 across 400 arrives as x =
    // 100.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    void key(Uint32 type, SDL_Scancode code, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = sym;
        SDL_PushEvent(&e);
    }
    void typed(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event is zeroed and the last byte is left alone, so the text stays terminated;
        // anything longer than the field is cut.
        std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
        SDL_PushEvent(&e);
    }
    // Delivers the queued events, then runs one frame so the game applies them.
    void step() {
        ASSERT_TRUE(platform->pumpEvents(*game));
        game->frame();
    }
    const TouchPoint& touch(int p) { return game->input().touch(p); }

    // Members are destroyed in reverse order: the game goes first, then the platform whose
    // renderer and clock it points to, then the assets. Keep this order.
    AssetRegistry assets = tinyAssets();
    std::string error;
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<TestGame> t;
    Game* game = nullptr;
};

TEST_F(SdlInputTest, TheMouseIsPointZeroAndFingersTakeTheLowestFreePoints) {
    mouse(SDL_MOUSEBUTTONDOWN, 40, 30);
    step();
    EXPECT_TRUE(touch(0).pressed);
    EXPECT_EQ(touch(0).pos.x, 40);
    mouse(SDL_MOUSEMOTION, 60, 50);
    mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID);  // a touch seen again as a mouse
    step();
    EXPECT_TRUE(touch(0).down);
    EXPECT_EQ(touch(0).pos.x, 60);
    EXPECT_FALSE(touch(1).down);
    mouse(SDL_MOUSEBUTTONUP, 60, 50);
    finger(SDL_FINGERDOWN, 11, 0.5f, 0.5f);
    step();
    // The freed point is taken again at once; the game sees the new press a frame later.
    EXPECT_TRUE(touch(0).released);
    step();
    EXPECT_TRUE(touch(0).pressed);
    EXPECT_EQ(touch(0).pos.x, 200);
    EXPECT_EQ(touch(0).pos.y, 100);
    finger(SDL_FINGERDOWN, 12, 0.25f, 0.5f);
    finger(SDL_FINGERMOTION, 11, 0.75f, 0.5f);
    step();
    EXPECT_TRUE(touch(1).pressed);
    EXPECT_EQ(touch(1).pos.x, 100);
    EXPECT_EQ(touch(0).pos.x, 300);
    finger(SDL_FINGERUP, 11, 0.75f, 0.5f);
    finger(SDL_FINGERUP, 12, 0.25f, 0.5f);
    step();
    EXPECT_TRUE(touch(0).released && touch(1).released);
}

// Play time and the pitch's repaint read the frame clock: in a window (and in a browser, which
// runs its frames through the same call) it must follow the wall clock, slow frames included.
TEST_F(SdlInputTest, AFrameInAWindowIsTimedByTheWallClock) {
    const auto before = game->frameCount();
    platform->runFrame(*game);
    EXPECT_EQ(platform->clock().lastFrameMicros(), 20000);  // nothing measured yet
    // sleep_for() waits at least 70 ms, possibly more, so the check below sets a lower bound and
    // no exact time.
    std::this_thread::sleep_for(std::chrono::milliseconds(70));
    platform->runFrame(*game);
    EXPECT_GE(platform->clock().lastFrameMicros(), 70000);
    EXPECT_EQ(game->frameCount(), before + 2);
}

TEST_F(SdlInputTest, KeysMapToTheGamesKeys) {
    key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDL_SCANCODE_S, SDLK_s);
    key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, SDLK_SPACE);
    key(SDL_KEYDOWN, SDL_SCANCODE_F1, SDLK_F1);
    step();
    EXPECT_TRUE(game->input().keyPressed(Key::Back));
    EXPECT_TRUE(game->input().keyPressed(letterKey('s')));
    EXPECT_TRUE(game->input().keyPressed(Key::Space));
    key(SDL_KEYUP, SDL_SCANCODE_S, SDLK_s);
    key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK, SDLK_AC_BACK);  // Back is already down: no new press
    step();
    EXPECT_TRUE(game->input().keyReleased(letterKey('s')));
    EXPECT_TRUE(game->input().keyHeld(Key::Back));
    EXPECT_FALSE(game->input().keyPressed(Key::Back));
}

TEST_F(SdlInputTest, APromptTakesTextAndItsAnswerGoesToTheGame) {
    // The starting text tells a callback that never ran from one that ran with nullopt, which
    // means cancelled.
    std::optional<std::string> answer = "unset";
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    step();
    game->prompt("What is your player name?", "Max 12 Characters",
                 [&](Game&, std::optional<std::string> a) { answer = a; });
    // The accented letter is two bytes; the backspace below takes off the x alone and must leave
    // both.
    typed("Jos\xC3\xA9");
    typed("x");
    key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
    key(SDL_KEYDOWN, SDL_SCANCODE_S, SDLK_s);  // typing, not the game's S key
    mouse(SDL_MOUSEBUTTONUP, 10, 10);          // the touch from before the prompt still ends
    // Pumped without a frame: the release is to be seen in the one frame after Return.
    ASSERT_TRUE(platform->pumpEvents(*game));
    EXPECT_EQ(answer, "unset");
    key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN);
    step();
    EXPECT_EQ(answer, "Jos\xC3\xA9");
    EXPECT_EQ(game->modal(), nullptr);
    EXPECT_TRUE(touch(0).released);
    EXPECT_FALSE(game->input().keyPressed(letterKey('s')));
}

TEST_F(SdlInputTest, DialogButtonsAnswerOnReleaseAndBackCancels) {
    int dismissed = 0;
    game->messageBox({"You must enter something", "Player not registered"},
                     [&](Game&) { ++dismissed; });
    ASSERT_TRUE(platform->pumpEvents(*game));
    // A second dialog opened on the same modal serves as a ruler: it yields the button's place for
    // this display without reaching into the platform's own.
    sdl::ModalDialog layout;
    layout.open(*game->modal());
    const Rect ok = layout.okButton(platform->renderer().displaySize());
    const int x = int((ok.left + ok.right) / 2), y = int((ok.top + ok.bottom) / 2);
    mouse(SDL_MOUSEBUTTONDOWN, x, y);
    ASSERT_TRUE(platform->pumpEvents(*game));
    EXPECT_EQ(dismissed, 0);
    mouse(SDL_MOUSEBUTTONUP, x, y);
    ASSERT_TRUE(platform->pumpEvents(*game));
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(touch(0).down);  // the dialog's touch never reached the game

    std::optional<std::string> answer = "unset";
    game->prompt("t", "m", [&](Game&, std::optional<std::string> a) { answer = a; });
    typed("Ana");
    key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK, SDLK_AC_BACK);
    ASSERT_TRUE(platform->pumpEvents(*game));
    EXPECT_EQ(answer, std::nullopt);
}

TEST_F(SdlInputTest, ADialogAnsweredElsewhereGivesWayToTheNextOne) {
    std::optional<std::string> first = "unset", second = "unset";
    game->prompt("first", "m", [&](Game& g, std::optional<std::string> a) {
        first = a;
        // The second prompt opens inside the first one's answer, so the next pump finds a modal
        // open as before, but a different one. The platform must notice the change; otherwise
        // Return would send the stale text Ana to the second prompt.
        g.prompt("second", "m", [&](Game&, std::optional<std::string> b) { second = b; });
    });
    typed("Ana");
    ASSERT_TRUE(platform->pumpEvents(*game));
    game->answerModal("Bo");  // as a script would, under the open dialog
    key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN);
    ASSERT_TRUE(platform->pumpEvents(*game));
    EXPECT_EQ(first, "Bo");
    EXPECT_EQ(second, "");  // a fresh field, not the text typed into the first
}

TEST_F(SdlInputTest, ArrowsAndEnterAreKeysOfTheGame) {
    struct Case {
        SDL_Scancode code;
        Key key;
    } cases[] = {
        {SDL_SCANCODE_LEFT, Key::Left},    {SDL_SCANCODE_RIGHT, Key::Right},
        {SDL_SCANCODE_UP, Key::Up},        {SDL_SCANCODE_DOWN, Key::Down},
        {SDL_SCANCODE_RETURN, Key::Enter}, {SDL_SCANCODE_KP_ENTER, Key::Enter},
    };
    for (const Case& c : cases) {
        key(SDL_KEYDOWN, c.code, SDL_GetKeyFromScancode(c.code));
        step();
        EXPECT_TRUE(game->input().keyPressed(c.key)) << SDL_GetScancodeName(c.code);
        // Return and the keypad's Enter follow each other as the same game key; without this
        // release the second would count as held, not newly pressed.
        key(SDL_KEYUP, c.code, SDL_GetKeyFromScancode(c.code));
        step();
    }
    // Left steers player 0 and W player 1; left and up are negative, so W gives y = -1.
    key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, SDLK_LEFT);
    key(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w);
    step();
    EXPECT_EQ(game->input().steer(0).x, -1);
    EXPECT_EQ(game->input().steer(1).y, -1);
    EXPECT_TRUE(game->input().stepped(Direction::Left));
}

// A gamepad SDL makes up, as a player's would appear: plugged in while the game runs.
class VirtualPad {
  public:
    // Attaching gives a device index or a negative error; the pad is then opened because the
    // setters below need a handle. ok() is false if either step fails, and a test then skips.
    VirtualPad() {
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = "test pad";
        device_ = SDL_JoystickAttachVirtualEx(&d);
        if (device_ >= 0) joystick_ = SDL_JoystickOpen(device_);
    }
    // Runs at the latest when the test body ends, before the fixture drops its platform, so the
    // SDL calls are made while SDL is still running.
    ~VirtualPad() { unplug(); }
    bool ok() const { return joystick_ != nullptr; }
    void axis(SDL_GameControllerAxis a, Sint16 v) { SDL_JoystickSetVirtualAxis(joystick_, a, v); }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
    }
    void unplug() {
        if (!joystick_) return;
        // The instance id is read while the pad is open, since the handle is gone afterwards.
        // Device indexes shift as pads come and go, so the one from attaching may be out of date;
        // the loop looks up the current one by id.
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }

  private:
    int device_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(SdlInputTest, GamepadsSteerTheirPlayersAndPressAsKeys) {
    // The offscreen window never has the keyboard's focus, without which SDL drops pad events.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    auto first = std::make_unique<VirtualPad>();
    if (!first->ok()) GTEST_SKIP() << "SDL cannot make a virtual gamepad here: " << SDL_GetError();
    // Lets the platform hear of the new pad before its stick moves.
    step();
    first->axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    step();
    EXPECT_NEAR(game->input().steer(0).x, 1, 1e-3);
    EXPECT_TRUE(game->input().stepped(Direction::Right));  // once, as it is pushed
    step();
    EXPECT_FALSE(game->input().stepped(Direction::Right));
    first->axis(SDL_CONTROLLER_AXIS_LEFTX, 3000);  // within the dead zone: at rest
    first->button(SDL_CONTROLLER_BUTTON_A, true);
    step();
    step();
    EXPECT_EQ(game->input().steer(0).x, 0);
    EXPECT_TRUE(game->input().keyHeld(Key::Enter));

    // A second pad, plugged in later, works at once for the second player.
    VirtualPad second;
    step();
    second.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    second.button(SDL_CONTROLLER_BUTTON_B, true);
    step();
    step();
    EXPECT_EQ(game->input().steer(1).y, -1);
    EXPECT_EQ(game->input().steer(0).y, 0);
    EXPECT_TRUE(game->input().keyHeld(Key::Back));

    // Pulled out, the first lets go of what it held and frees its player for the next pad.
    first.reset();
    step();
    step();
    EXPECT_FALSE(game->input().keyHeld(Key::Enter));
    // The second pad keeps player 1, so the third gets player 0, which the first left free.
    VirtualPad third;
    step();
    third.axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    step();
    step();
    EXPECT_NEAR(game->input().steer(0).y, 1, 1e-3);
}

TEST_F(SdlInputTest, AGamepadAnswersADialogWithAAndB) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    VirtualPad pad;
    if (!pad.ok()) GTEST_SKIP() << "SDL cannot make a virtual gamepad here: " << SDL_GetError();
    step();
    std::optional<std::string> answer = "unanswered";
    game->prompt("Name", "m", [&](Game&, std::optional<std::string> a) { answer = a; });
    // The dialog has to be open before B goes down, so the pump comes first; pressed earlier, B
    // could go to the game as Back.
    ASSERT_TRUE(platform->pumpEvents(*game));
    pad.button(SDL_CONTROLLER_BUTTON_B, true);
    ASSERT_TRUE(platform->pumpEvents(*game));
    EXPECT_EQ(answer, std::nullopt) << "B cancels";
    EXPECT_FALSE(game->modal());
    pad.button(SDL_CONTROLLER_BUTTON_B, false);
    bool dismissed = false;
    game->messageBox({"refused"}, [&](Game&) { dismissed = true; });
    ASSERT_TRUE(platform->pumpEvents(*game));
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    ASSERT_TRUE(platform->pumpEvents(*game));
    EXPECT_TRUE(dismissed) << "A is OK";
    // A is still held down here; the frame shows that the press which closed the dialog is not
    // handed on to the game.
    step();
    EXPECT_FALSE(game->input().keyHeld(Key::Enter)) << "the game heard nothing of it";
}

// 20479 is half way along a linear ramp from about 8191 to 32767: 12288 / 24576 = 0.5, so 8000
// counts as rest. Both axes at full have a raw length of 1.41, which must be held to 1.
TEST(GamepadStick, TheDeadZoneIsTheCentreAndTheRestRampsToFull) {
    struct Case {
        Sint16 x, y;
        double length;
    } cases[] = {{0, 0, 0}, {8000, 0, 0}, {-32768, 0, 1}, {32767, 32767, 1}, {20479, 0, 0.5}};
    for (const Case& c : cases) {
        const Vec2 v = sdl::Gamepads::deflection(c.x, c.y);
        EXPECT_NEAR(std::hypot(v.x, v.y), c.length, 1e-3) << c.x << "," << c.y;
    }
}

TEST_F(SdlInputTest, ClosingTheWindowStopsThePump) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    // Called directly, since step() expects true; false is the pump's sign to stop.
    EXPECT_FALSE(platform->pumpEvents(*game));
}

}  // namespace
}  // namespace aircup::testing
