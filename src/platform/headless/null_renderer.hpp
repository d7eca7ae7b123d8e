/*
 * A renderer for runs without graphics: drawing calls do nothing, yet the answers the game may
 * depend on are still kept. Canvas ids are tracked from creation to release, and the display size
 * is the one given at the start. The end of the first frame is noted, because savePng refuses to
 * write a picture before it.
 */
#pragma once

#include <set>

#include "engine/draw.hpp"

namespace aircup {

// Draws nothing: every frame is black. For runs that only need the game's logic and a picture
// of the right size (automation without a graphics stack).
class NullRenderer final : public Renderer {
  public:
    explicit NullRenderer(Vec2 display) : display_(display) {}

    void image(std::string_view, double, double, const ImageStyle&) override {}
    void shiny(std::string_view, double, double, double, const ImageStyle&) override {}
    void text(std::string_view, double, double, std::string_view, const TextStyle&) override {}
    // Each text gets the same default size, so a layout that depends on text widths can differ
    // from a run that really draws.
    Vec2 textSize(std::string_view, std::string_view) override { return {}; }
    void rect(const Rect&, const Corners&, double, bool) override {}

    CanvasId createCanvas(int width, int height) override;
    bool canvasExists(CanvasId id) const override { return canvases_.count(id) != 0; }
    void releaseCanvas(CanvasId id) override { canvases_.erase(id); }
    void setTarget(CanvasId) override {}
    void clearTarget(Color) override {}
    void resetTarget() override {}
    void canvas(CanvasId, double, double, const ImageStyle&) override {}

    Vec2 displaySize() const override { return display_; }
    void beginFrame(Color) override {}
    void beginView(const View&) override {}
    void beginOverlay() override {}
    // Set by the first frame and not cleared again.
    void endFrame() override { drawn_ = true; }
    bool savePng(const std::string& path, std::string* error) override;

  private:
    Vec2 display_;
    std::set<CanvasId> canvases_;
    CanvasId next_ = 1;
    bool drawn_ = false;
};

}  // namespace aircup
