#pragma once

#include <string>
#include <vector>

#include "support/null_renderer.hpp"

namespace aircup::testing {

// A renderer that draws nothing and remembers the overlay pass's texts and rectangles. Every
// text measures 10 units per character by 40 units.
class RecordingRenderer final : public NullRenderer {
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

    explicit RecordingRenderer(Vec2 display) : NullRenderer(display) {}

    std::vector<Text> texts;  // of the last frame's overlay pass
    std::vector<Box> boxes;

    void beginFrame(Color) override {
        texts.clear();
        boxes.clear();
        overlay_ = false;
    }
    void beginOverlay() override { overlay_ = true; }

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

  private:
    bool overlay_ = false;
};

}  // namespace aircup::testing
