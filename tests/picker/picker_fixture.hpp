/*
 * Drives the picker screen by simulated touches, so tests can work in picker units and nation
 * names. Constructing a Picker adds the hit boxes, and open starts the game and taps through to
 * the picker. Values the screen should find when it opens have to go through store before that.
 * Afterwards the touch helpers and settle act on the running game, while the finders read its
 * entities back.
 */
#pragma once

#include <string>
#include <vector>

#include "picker/carousel.hpp"
#include "picker/preview.hpp"
#include "picker/toggle.hpp"
#include "shell/globals.hpp"
#include "support/touch.hpp"

namespace aircup::testing {

// The game on the picker screen, reached through the Play button, with hit areas on the
// picker's buttons. Touch positions are in picker units, turned into display pixels here.
struct Picker {
    explicit Picker(Vec2 display = {1920, 1080}, Renderer* renderer = nullptr)
        : t({.display = display, .wholeGame = true, .renderer = renderer}) {
        for (const char* name :
             {"playbutton", "settingsbutton", "pickbutton", "spr_singleplayer", "spr_multiplayer"})
            addBox(t.assets, name);
    }
    void store(const char* section, const char* key, double value) {
        StoreAccess s(*t.store);
        s->write(section, key, value);
    }
    // Gives -1 when nothing is stored, which lets a test tell a key never written from a stored 0.
    double stored(const char* section, const char* key) {
        StoreAccess s(*t.store);
        return s->read(section, key, -1);
    }
    void open() {
        t.game->start();
        const Entity* play = t.game->findType("playbutton");
        tap(t, pixel({play->x, play->y}));
        ASSERT_EQ(t.game->screen(), "wcpick");
    }
    Vec2 pixel(Vec2 unit) const {
        const Letterbox lb = t.game->letterbox();
        // On a 1280 x 800 display the picker is 1920 x 1200 units, a scale of 2/3, so x 960 lands
        // 640 pixels right of the offset.
        return {lb.offset.x + unit.x * lb.scale, lb.offset.y + unit.y * lb.scale};
    }
    void tapAt(Vec2 unit) { tap(t, pixel(unit)); }
    void down(Vec2 unit) { touchDown(t, pixel(unit)); }
    void move(Vec2 unit) { touchMove(t, pixel(unit)); }
    void up() { touchUp(t); }
    Vec2 at(const char* type) const {
        const Entity* e = t.game->findType(type);
        return {e->x, e->y};
    }
    void tapCentre() {
        const ObjectPicker* c = centredPicker(*t.game);
        tapAt({c->x, c->y});
    }
    std::vector<ObjectPicker*> carousel() const { return t.game->findAll<ObjectPicker>(); }
    std::vector<std::string> nations() const {
        std::vector<std::string> out;
        for (const ObjectPicker* p : carousel())
            out.push_back(p->nationName());
        return out;
    }
    // Runs frames until the carousel stands still (at most `limit`).
    void settle(int limit = 500) {
        // Checks before each frame, so a ring already at rest runs none. Reaching the limit is not
        // reported.
        for (int i = 0; i < limit; ++i) {
            bool still = true;
            for (const ObjectPicker* p : carousel())
                still = still && p->hspeed == 0;
            if (still) return;
            t.frames(1);
        }
    }
    Globals& g() { return globals(*t.game); }
    ToggleMultiplayer& toggle() { return *t.game->find<ToggleMultiplayer>(); }
    TestGame t;
};

}  // namespace aircup::testing
