#pragma once

#include <string>
#include <vector>

#include "engine/draw.hpp"

namespace aircup::testing {

// A renderer that draws nothing and remembers the overlay pass's texts and rectangles. Every
// text measures 10 units per character by 40 units.
class RecordingRenderer final : public Renderer {
  public:
    struct Text {
        std::string font, text;
        double x, y;
        TextStyle style;
    };
    struct Box {
        Rect rect;
        Corners colors;
    };

    explicit RecordingRenderer(Vec2 display) : display_(display) {}

    std::vector<Text> texts;  // of the last frame's overlay pass
    std::vector<Box> boxes;

    Vec2 displaySize() const override { return display_; }
    void beginFrame(Color) override {
        texts.clear();
        boxes.clear();
        overlay_ = false;
    }
    void beginView(const View&) override {}
    void beginOverlay() override { overlay_ = true; }
    void endFrame() override {}
    bool savePng(const std::string&, std::string*) override { return false; }

    void image(std::string_view, double, double, const ImageStyle&) override {}
    void shiny(std::string_view, double, double, double, const ImageStyle&) override {}
    void text(std::string_view font, double x, double y, std::string_view text,
              const TextStyle& style) override {
        if (overlay_) texts.push_back({std::string(font), std::string(text), x, y, style});
    }
    Vec2 textSize(std::string_view, std::string_view text) override {
        return {10.0 * text.size(), 40};
    }
    void rect(const Rect& r, const Corners& colors, double, bool) override {
        if (overlay_) boxes.push_back({r, colors});
    }
    CanvasId createCanvas(int, int) override { return kNoCanvas; }
    bool canvasExists(CanvasId) const override { return false; }
    void releaseCanvas(CanvasId) override {}
    void setTarget(CanvasId) override {}
    void clearTarget(Color) override {}
    void resetTarget() override {}
    void canvas(CanvasId, double, double, const ImageStyle&) override {}

  private:
    Vec2 display_;
    bool overlay_ = false;
};

}  // namespace aircup::testing
