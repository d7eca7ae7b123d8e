/*
 * Runs the platform headless with its software renderer, reading results back as pixels, and tests
 * the dialog and the touch slots as plain objects without SDL events. GameOnPlatform joins a game
 * to such a platform: its one screen spawns a Filler that covers it, so captured colours tell
 * screen, borders and dialog apart. The dialog tests follow typed text and pointer presses through
 * to an action; the slot test follows finger ids to point numbers.
 */
#include <gtest/gtest.h>

#include "engine/entity.hpp"
#include "engine/game.hpp"
#include "platform/sdl/modal_dialog.hpp"
#include "platform/sdl/touch_slots.hpp"
#include "platform/sdl_fixture.hpp"
#include "support/test_game.hpp"

namespace aircup::testing {
namespace {

TEST(SdlPlatform, HeadlessSoftwareHasAFixedClockNoSoundAndTheAskedDisplay) {
    HeadlessPlatform h(PlatformOptions::RendererKind::Software, {320, 180});
    ASSERT_TRUE(h.platform) << h.error;
    EXPECT_EQ(h.platform->rendererName(), "software");
    EXPECT_TRUE(h.platform->headless());
    EXPECT_EQ(h.platform->audio(), nullptr);
    EXPECT_EQ(h.platform->clock().lastFrameMicros(), 20000);
    EXPECT_EQ(h.platform->renderer().displaySize().x, 320);
    EXPECT_EQ(h.platform->renderer().displaySize().y, 180);
}

TEST(SdlPlatform, RefusesADisplayWithoutSize) {
    AssetRegistry assets;
    PlatformOptions o;
    o.headless = true;
    o.headlessDisplay = {0, 100};
    std::string error;
    EXPECT_EQ(SdlPlatform::create(o, assets, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

// Fills its whole screen: whatever stays black is the letterbox.
class Filler : public Entity {
  public:
    Filler() : Entity("filler") {}
    void draw(Game& game, Draw& d) override {
        const Vec2 s = game.screenSize();
        d.rect({0, 0, s.x, s.y}, corners(Color::hex(0x00FF00)));
        d.image("box", 0, 0);
    }
};

struct GameOnPlatform {
    explicit GameOnPlatform(Vec2 screen, Vec2 display = {200, 100})
        : h(PlatformOptions::RendererKind::Software, display) {
        EXPECT_TRUE(h.platform) << h.error;
        t = std::make_unique<TestGame>(TestGameOptions{.renderer = &h.platform->renderer(),
                                                       .clock = &h.platform->clock(),
                                                       .assets = &h.assets});
        game = t->game.get();
        game->addScreen({"only", screen, [](Game& g) { g.spawn<Filler>(0, 0); }});
        game->setFirstScreen("only");
        game->start();
    }
    // Declared before the game, hence destroyed after it: the game holds pointers to this
    // platform's renderer, clock and assets.
    HeadlessPlatform h;
    std::unique_ptr<TestGame> t;
    Game* game = nullptr;
};

TEST(SdlPlatform, TheMainViewIsLetterboxedWithBlackBorders) {
    GameOnPlatform g({100, 100});  // a square screen on a 200 x 100 display
    g.game->frame();
    Pixmap p;
    ASSERT_TRUE(g.h.r().capture(&p));
    // The 100-unit screen sits at scale 1 in the middle of the 200 pixels, from x = 50 to 150, so
    // 40 and 160 fall in the borders. Pixel 52,2 is then unit 2,2, in the red left half of the
    // box.
    EXPECT_TRUE(near(p.at(40, 50), kBlack, 0)) << show(p.at(40, 50));
    EXPECT_TRUE(near(p.at(160, 50), kBlack, 0)) << show(p.at(160, 50));
    EXPECT_TRUE(near(p.at(100, 50), Color::hex(0x00FF00), 0)) << show(p.at(100, 50));
    EXPECT_TRUE(near(p.at(52, 2), Color::hex(0xFF0000), 8)) << show(p.at(52, 2));
}

TEST(SdlPlatform, HeadlessDrawsTheDialogOverTheKeptPicture) {
    GameOnPlatform g({960, 540}, {960, 540});
    g.game->frame();
    Pixmap before, after;
    ASSERT_TRUE(g.h.r().capture(&before));
    std::optional<std::string> answer = "unset";
    g.game->prompt("What is your player name?", "Max 12 Characters",
                   [&](Game& game, std::optional<std::string> a) {
                       answer = a;
                       // Ends the game from inside the answer, so that run() below has a reason to
                       // return.
                       game.end();
                   });
    // Drawn with no new frame in between, so the veil and panel go over the picture already
    // captured.
    g.h.platform->drawModal(*g.game);
    ASSERT_TRUE(g.h.r().capture(&after));
    // The veil darkens the corner; the panel is white in the middle.
    EXPECT_LT(after.at(5, 270).g, before.at(5, 270).g / 2 + 10);
    // The filler is pure green, with no red or blue; a sum over 400 of a possible 510 can
    // therefore come from the panel alone.
    EXPECT_GT(after.at(480, 270).r + after.at(480, 270).b, 400);
    // Headless, run() cannot ask anybody: the prompt is cancelled.
    g.h.platform->run(*g.game);
    EXPECT_EQ(answer, std::nullopt);
    EXPECT_EQ(g.game->modal(), nullptr);
}

TEST(ModalDialog, EditsWholeCharactersAndKeepsToOneLine) {
    struct Case {
        const char* before;
        const char* after;
    };
    // Characters of one to four UTF-8 bytes lose all their bytes at once, and an empty string
    // stays empty.
    for (const Case& c : {Case{"abc", "ab"}, Case{"a\xC3\xA9", "a"}, Case{"\xE2\x82\xAC", ""},
                          Case{"a\xF0\x9F\x98\x80", "a"}, Case{"", ""}}) {
        std::string s = c.before;
        sdl::popCodePoint(s);
        EXPECT_EQ(s, c.after) << c.before;
    }
    sdl::ModalDialog d;
    d.open(Modal{Modal::Kind::Prompt, "t", "m", {}, {}});
    d.insert("Ana\nMaria\t!");
    EXPECT_EQ(d.text(), "AnaMaria!");
    d.backspace();
    EXPECT_EQ(d.text(), "AnaMaria");
    // Eight bytes are there already; the new text is cut to fit the limit rather than refused
    // whole.
    d.insert(std::string(300, 'x'));
    EXPECT_EQ(d.text().size(), sdl::ModalDialog::kMaxBytes);
}

TEST(ModalDialog, ButtonsActWhenPressedAndReleasedOnThem) {
    const Vec2 display{1920, 1080};
    auto centre = [](const Rect& r) {
        return Vec2{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    sdl::ModalDialog d;
    d.open(Modal{Modal::Kind::Prompt, "What is your player name?", "Max 12 Characters", {}, {}});
    const Vec2 ok = centre(d.okButton(display)), cancel = centre(d.cancelButton(display));
    using A = sdl::ModalDialog::Action;
    d.pointerDown(display, ok);
    EXPECT_EQ(d.pointerUp(display, ok), A::Accept);
    d.pointerDown(display, cancel);
    EXPECT_EQ(d.pointerUp(display, cancel), A::Cancel);
    d.pointerDown(display, ok);  // slid off the button before lifting
    EXPECT_EQ(d.pointerUp(display, cancel), A::None);
    d.pointerDown(display, {5, 5});
    EXPECT_EQ(d.pointerUp(display, ok), A::None);

    // The same object is opened again, now for a message, where OK accepts and typed text is
    // dropped.
    d.open(Modal{
        Modal::Kind::Message, {}, {}, {"You must enter something", "Player not registered"}, {}});
    const Vec2 only = centre(d.okButton(display));
    d.pointerDown(display, only);
    EXPECT_EQ(d.pointerUp(display, only), A::Accept);
    d.insert("ignored");
    EXPECT_EQ(d.text(), "");
}

TEST(TouchSlots, FingersTakeTheLowestFreePoint) {
    using O = sdl::TouchSlots::Owner;
    sdl::TouchSlots s;
    EXPECT_EQ(s.acquire(70, O::Game), 0);
    EXPECT_EQ(s.acquire(71, O::Game), 1);
    EXPECT_EQ(s.acquire(71, O::Game), -1);  // already down
    // release() takes a point, not a finger id, so the finger is looked up first.
    s.release(s.find(70));
    EXPECT_EQ(s.acquire(sdl::TouchSlots::kMouse, O::Dialog), 0);
    EXPECT_EQ(s.owner(0), O::Dialog);
    // Points 0 and 1 are taken, so 72, 73 and 74 get 2, 3 and 4, which fills all five.
    for (int f = 72; f < 75; ++f)
        EXPECT_EQ(s.acquire(f, O::Game), f - 70);
    EXPECT_EQ(s.acquire(99, O::Game), -1);  // a sixth finger is not a touch
    EXPECT_EQ(s.find(99), -1);
}

}  // namespace
}  // namespace aircup::testing
