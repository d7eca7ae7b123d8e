/*
 * Turns a frame's drawing calls into plain lists, so tests can ask what was drawn where without a
 * picture. beginFrame empties the lists, beginView and beginOverlay choose the current pass, and
 * each recorded call stamps its item with that pass and the next order number. The queries then
 * filter one list by pass and by name, text or position. They return copies, which stay valid
 * after the next frame clears the lists.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "support/null_renderer.hpp"

namespace aircup::testing {

// A renderer that draws nothing and remembers every image, text and rectangle of the last
// frame with the pass it belongs to: 0 the main view, 1 the lens's view, -1 the overlay.
// Every item keeps its place in the frame's drawing order. Texts measure 10 units a character
// by 20.
class ScreenRecorder final : public NullRenderer {
  public:
    struct Image {
        int pass;
        int order;
        std::string name;
        double x, y;
        ImageStyle style;
    };
    struct Text {
        int pass;
        int order;
        std::string font, text;
        double x, y;
        TextStyle style;
    };
    struct Box {
        int pass;
        int order;
        Rect rect;
        Corners colors;
        double alpha;
    };

    explicit ScreenRecorder(Vec2 display) : NullRenderer(display) {}

    std::vector<View> views;
    std::vector<Image> images;
    std::vector<Text> texts;
    std::vector<Box> boxes;

    // Items of the main view, by name or text; the first match or nothing.
    std::optional<Image> image(std::string_view name, int pass = 0) const {
        for (const Image& i : images)
            if (i.pass == pass && i.name == name) return i;
        return std::nullopt;
    }
    // Positions match within 1e-6, because the same place computed in two ways can differ in the
    // last bits of a double.
    std::optional<Image> imageAt(std::string_view name, double x, double y, int pass = 0) const {
        for (const Image& i : images)
            if (i.pass == pass && i.name == name && std::abs(i.x - x) < 1e-6 &&
                std::abs(i.y - y) < 1e-6)
                return i;
        return std::nullopt;
    }
    std::optional<Text> textAt(double x, double y, int pass = 0) const {
        for (const Text& t : texts)
            if (t.pass == pass && std::abs(t.x - x) < 1e-6 && std::abs(t.y - y) < 1e-6) return t;
        return std::nullopt;
    }
    std::optional<Text> text(std::string_view s, int pass = 0) const {
        for (const Text& t : texts)
            if (t.pass == pass && t.text == s) return t;
        return std::nullopt;
    }
    // Left to right whatever the drawing order, so a test can index a row by column. Texts with
    // equal x come in no fixed order, as std::sort is not stable.
    std::vector<Text> textsAt(double y, int pass = 0) const {
        std::vector<Text> out;
        for (const Text& t : texts)
            if (t.pass == pass && std::abs(t.y - y) < 1e-6) out.push_back(t);
        std::sort(out.begin(), out.end(), [](const Text& a, const Text& b) { return a.x < b.x; });
        return out;
    }
    // Adds up the three lists. Equal results for two passes mean as many items, not the same
    // items.
    std::size_t count(int pass) const {
        auto of = [pass](const auto& v) {
            return std::count_if(v.begin(), v.end(),
                                 [pass](const auto& i) { return i.pass == pass; });
        };
        return static_cast<std::size_t>(of(images) + of(texts) + of(boxes));
    }

    void beginFrame(Color) override {
        views.clear();
        images.clear();
        texts.clear();
        boxes.clear();
        // Anything drawn before the first beginView is filed with the overlay.
        pass_ = -1;
        order_ = 0;
    }
    void beginView(const View& v) override {
        // The push has to come first: the first view then gets 1 - 1 = 0 and the second 2 - 1 = 1.
        views.push_back(v);
        pass_ = static_cast<int>(views.size()) - 1;
    }
    void beginOverlay() override { pass_ = -1; }

    // The three lists share order_, so an image's number can be compared with a text's or a box's.
    void image(std::string_view name, double x, double y, const ImageStyle& style) override {
        images.push_back({pass_, order_++, std::string(name), x, y, style});
    }
    // Filed as a plain image without the extra number, so the queries cannot tell the two calls
    // apart.
    void shiny(std::string_view name, double x, double y, double,
               const ImageStyle& style) override {
        image(name, x, y, style);
    }
    void text(std::string_view font, double x, double y, std::string_view text,
              const TextStyle& style) override {
        texts.push_back({pass_, order_++, std::string(font), std::string(text), x, y, style});
    }
    Vec2 textSize(std::string_view, std::string_view text) override {
        return {10.0 * text.size(), 20};
    }
    void rect(const Rect& r, const Corners& colors, double alpha, bool) override {
        boxes.push_back({pass_, order_++, r, colors, alpha});
    }

  private:
    int pass_ = -1;
    int order_ = 0;
};

}  // namespace aircup::testing
