#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/entity.hpp"
#include "engine/game.hpp"

namespace aircup {

// Top-left corner of the 64 x 64 icon: under the quit button, clear of the bracket.
inline constexpr Vec2 kMagnifierAt{1776, 170};

// `magnifier`: switches the lens's inset between 600 x 400 and 720 x 480 (both centred on
// (1020, 800) in port units) on every press on its icon.
class Magnifier final : public Entity {
  public:
    Magnifier() : Entity("magnifier") { image = "magnifier"; }

    void pressed(Game& game, int point) override;
    // The icon with a margin of 16 all round, its edges excluded.
    bool hitTest(const Game& game, Vec2 p) const override;
    Rect bbox(const Game& game) const override;
    void dumpFields(nlohmann::json& out) const override;
    void loadFields(Game& game, const nlohmann::json& in) override;

    bool zoomedin = false;
};

}  // namespace aircup
