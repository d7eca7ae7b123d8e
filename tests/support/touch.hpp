#pragma once

#include <string>

#include "support/test_game.hpp"

namespace aircup::testing {

// A plain image of the given size with its origin at the centre, so entities have a hit area.
inline void addBox(AssetRegistry& assets, const std::string& name, int w = 200, int h = 200) {
    assets.addImage(name, ImageAsset{Pixmap(w, h), {w / 2.0, h / 2.0}});
}

inline void touchDown(TestGame& t, Vec2 p, int point = 0) {
    t.game->input().queue({InputEvent::Type::TouchDown, point, p});
}
inline void touchMove(TestGame& t, Vec2 p, int point = 0) {
    t.game->input().queue({InputEvent::Type::TouchMove, point, p});
}
inline void touchUp(TestGame& t, int point = 0) {
    t.game->input().queue({InputEvent::Type::TouchUp, point, {}});
}
// Down in one frame, up in the next, as a quick tap.
inline void tap(TestGame& t, Vec2 p) {
    touchDown(t, p);
    t.frames(1);
    touchUp(t);
    t.frames(1);
}
inline void pressKey(TestGame& t, Key key) {
    t.game->input().queue({InputEvent::Type::KeyDown, 0, {}, key});
    t.game->input().queue({InputEvent::Type::KeyUp, 0, {}, key});
    t.frames(1);
}

}  // namespace aircup::testing
