#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/draw.hpp"
#include "engine/entity.hpp"
#include "engine/game.hpp"

namespace aircup {

// The lens's inset is placed in port units: the main view's port counted as 1920 x 1080,
// stretched over the pixels the main view covers.
inline constexpr double kPortWidth = 1920, kPortHeight = 1080;

// The enlarged inset: a world rectangle (screen units) shown in an inset rectangle (port units).
struct Lens {
    Rect world;
    Rect inset;
    bool visible = false;
};

// Centres the world rectangle on the point under the finger and the inset on the finger itself,
// (fx, fy) being the finger's place as fractions of the main view, `view` that view's size.
// Near an edge both stop at it, so the finger is then off the inset's centre.
void placeLens(Lens& lens, double fx, double fy, Vec2 view);

// The inset's rectangle in display pixels.
Rect insetPixels(const Game& game, const Rect& inset);

// `zoom_obj`: the hold-to-zoom lens of the tournament screen, a second camera view that follows
// the first finger. It opens only once a press has outlived the tap window, so a press is a tap
// or a hold, never both; and not before the first lift, so a finger still down from the pitch
// cannot open it.
class ZoomObj final : public Entity {
  public:
    ZoomObj() : Entity("zoom_obj") {}

    void create(Game& game) override;
    void beginUpdate(Game& game) override;  // the lens lasts only while the finger holds it
    void held(Game& game, int point) override;
    void released(Game& game, int point) override;
    void drawBegin(Game& game, Draw& d) override;  // the backdrop, so the inset is opaque
    void overlay(Game& game, Draw& d) override;    // the outline around the inset
    // Every touch on the screen is the lens's, wherever it lands.
    bool hitTest(const Game&, Vec2) const override { return true; }
    Rect bbox(const Game& game) const override;
    void dumpFields(nlohmann::json& out) const override;
    void loadFields(Game& game, const nlohmann::json& in) override;

    // The tap window has run out, the first finger did not just go down and the lock is off.
    bool mayOpen(const Game& game) const;
    void show(Game& game);
    void hide(Game& game);
    // The magnifier's choice of inset; placing the lens keeps its size from then on.
    void setInset(Game& game, const Rect& inset);
    const Lens& lens() const { return lens_; }

    bool cantzoom = true;

  private:
    static auto fields();
    void apply(Game& game) const;
    Lens lens_;
};

// The lens and its magnifier icon, made each time the tournament screen starts.
void spawnZoomLens(Game& game);

}  // namespace aircup
