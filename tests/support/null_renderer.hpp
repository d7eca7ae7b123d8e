/*
 * Stands in for the drawing side of the engine, so code that calls a Renderer runs without putting
 * anything on a screen. The only state is the display size given to the constructor, which
 * displaySize() hands back; the other queries answer with fixed values.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/draw.hpp"

namespace aircup::testing {

// A renderer that draws nothing and measures every text as empty. Tests derive from it and
// override only the calls they record.
class NullRenderer : public Renderer {
  public:
    explicit NullRenderer(Vec2 display = {1920, 1080}) : display_(display) {}

    void image(std::string_view, double, double, const ImageStyle&) override {}
    void shiny(std::string_view, double, double, double, const ImageStyle&) override {}
    void text(std::string_view, double, double, std::string_view, const TextStyle&) override {}
    Vec2 textSize(std::string_view, std::string_view) override { return {}; }
    void rect(const Rect&, const Corners&, double, bool) override {}
    // No canvas is ever made, and canvasExists() denies every id to match.
    CanvasId createCanvas(int, int) override { return kNoCanvas; }
    bool canvasExists(CanvasId) const override { return false; }
    void releaseCanvas(CanvasId) override {}
    void setTarget(CanvasId) override {}
    void clearTarget(Color) override {}
    void resetTarget() override {}
    void canvas(CanvasId, double, double, const ImageStyle&) override {}

    Vec2 displaySize() const override { return display_; }
    void beginFrame(Color) override {}
    void beginView(const View&) override {}
    void beginOverlay() override {}
    void endFrame() override {}
    // Reports failure but leaves the error string untouched, so a caller finds no message there.
    bool savePng(const std::string&, std::string*) override { return false; }

  private:
    Vec2 display_;
};

}  // namespace aircup::testing
