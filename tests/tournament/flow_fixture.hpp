#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "achievements/banner.hpp"
#include "shell/globals.hpp"
#include "support/test_game.hpp"
#include "tournament/flow_geometry.hpp"
#include "tournament/planner.hpp"

namespace aircup::testing {

// A frame clock the test sets: a long frame stands for a game stopped in the background.
class ManualClock final : public FrameClock {
  public:
    std::int64_t micros = 20000;
    std::int64_t lastFrameMicros() const override { return micros; }
};

// A started game on a 1920 x 1080 display whose players picked `humans`, with the controller's
// hints already dealt with unless asked otherwise. Touch pixels are tournament-screen units.
struct Flow {
    // With `art` the game has every image, so hit tests see the real sizes.
    explicit Flow(std::vector<std::string> humans, std::uint64_t seed = 1, bool hints = false,
                  Vec2 display = {1920, 1080}, bool art = false)
        : t({.display = display, .seed = seed, .art = art, .wholeGame = true, .clock = &clock}) {
        if (!hints) {
            StoreAccess access(store);
            access->write("tutorial", "playtut", 1);
            access->write("tutorial", "zoomtut", 1);
        }
        game->start();
        humans_ = std::move(humans);
        pick();
    }

    // A fresh game on the main menu, which reads the store's totals again.
    void restartGame() {
        game->restart();
        frames(1);
        pick();
    }

    Planner& enter() {
        game->gotoScreen("wcmain");
        frames(1);
        return planner();
    }
    Planner& planner() { return *game->find<Planner>(); }
    Globals& g() { return globals(*game); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            game->frame();
    }

    void touch(InputEvent::Type type, Vec2 at = {}, int point = 0) {
        InputEvent e;
        e.type = type;
        e.point = point;
        e.pos = at;
        game->input().queue(e);
    }
    // Pressed in the next frame and let go in the one after, which runs too.
    void key(char letter) {
        InputEvent e;
        e.type = InputEvent::Type::KeyDown;
        e.key = letterKey(letter);
        game->input().queue(e);
        e.type = InputEvent::Type::KeyUp;
        frames(1);
        game->input().queue(e);
        frames(1);
    }
    // Pressed in the next frame, lifted `heldFrames` frames later.
    void press(Vec2 at, int heldFrames) {
        touch(InputEvent::Type::TouchDown, at);
        frames(heldFrames);
        touch(InputEvent::Type::TouchUp);
        frames(1);
    }
    void tap(Vec2 at = {960, 400}) { press(at, 1); }

    // Taps the next fixture onto the pitch and lets it end mine - theirs at full time.
    void play(double mine, double theirs) {
        tap();
        ASSERT_EQ(game->screen(), "wmplayground");
        planner().playerscore = mine;
        planner().enemyscore = theirs;
        // Without a ball nobody scores and the clock never pauses: the set score stands.
        for (int i = 0; i < 100000 && game->screen() == "wmplayground"; ++i) {
            if (Entity* ball = game->findType("wmball")) game->remove(*ball);
            frames(1);
        }
        ASSERT_EQ(game->screen(), "wcmain");
    }

    double stored(const char* section, const char* key) {
        StoreAccess access(store);
        return access->read(section, key, 0);
    }
    void storeValue(const char* section, const char* key, double value) {
        StoreAccess access(store);
        access->write(section, key, value);
    }
    std::vector<std::string> banners() const { return achieveturnTexts(*game); }

    // What the picker would leave behind, with a match clock of one second (50 frames).
    void pick() {
        g().playerlist = humans_;
        g().playsec = 1;
    }

    std::vector<std::string> humans_;
    ManualClock clock;
    TestGame t;
    TempDir& dir = t.dir;
    RecordingAudio& audio = t.audio;
    Store& store = *t.store;
    std::unique_ptr<Game>& game = t.game;
};

}  // namespace aircup::testing
