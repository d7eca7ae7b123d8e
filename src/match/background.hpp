#pragma once

#include <string>
#include <vector>

#include "engine/game.hpp"

namespace aircup {

// One image of the pitch pattern, at its place in the left half; one with a height is stretched
// to it, about its origin.
struct Tile {
    std::string image;
    double x = 0, y = 0;
    double height = 0;
};

// The left half of the pitch markings in drawing order: bands, halfway line, centre row, touch
// lines and the goal lines beside the mouth. The image set follows the pitch width.
std::vector<Tile> halfPattern(double W, double H, double topboarder, double leftboarder);

// Draws the markings behind everything. The left half is painted once into a canvas; a second
// canvas holds it turned half a circle (turning a full-screen copy every frame is slow in a
// software renderer), and each frame copies the two side by side. Both are painted again after
// a frame of 0.2 s or more, or when the platform has dropped either (a lost device, or a display
// that now shows a unit at another size: the canvases hold the display's pixels).
class Backgrounddrawer final : public Entity {
  public:
    Backgrounddrawer() : Entity("backgrounddrawer") {}
    double surfaceexist = 0;

    void create(Game& game) override;
    // The markings are laid out for every frame shown; the canvases holding them are the
    // renderer's, made again whenever they are missing.
    void beforeDrawing(Game&) override { surfaceexist = 1; }
    void draw(Game& game, Draw& d) override;
    void screenEnd(Game& game) override { release(game); }
    void destroy(Game& game) override { release(game); }
    void dumpFields(nlohmann::json& out) const override;
    // A loaded drawer has no canvases yet, so its first frame paints them.
    void loadFields(Game& game, const nlohmann::json& in) override;

  private:
    void paint(Game& game, Draw& d);
    void release(Game& game);

    CanvasId left_ = kNoCanvas;
    CanvasId right_ = kNoCanvas;
    std::uint64_t checkedFrame_ = 0;
    bool checked_ = false;
};

}  // namespace aircup
