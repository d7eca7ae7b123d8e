#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/geometry.hpp"

namespace aircup {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// Corner colours in the order top-left, top-right, bottom-right, bottom-left.
using Corners = std::array<Color, 4>;
inline constexpr Corners corners(Color c) {
    return {c, c, c, c};
}
inline constexpr bool uniform(const Corners& c) {
    return c[0] == c[1] && c[1] == c[2] && c[2] == c[3];
}

struct ImageStyle {
    double xscale = 1;
    double yscale = 1;
    double angle = 0;  // degrees, counter-clockwise, about the image's origin
    Color tint = kWhite;
    double alpha = 1;
};

struct TextStyle {
    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
    double xscale = 1;
    double yscale = 1;
    double angle = 0;  // degrees, counter-clockwise, about the anchor point
    Corners colors = corners(kWhite);
    double alpha = 1;
};

using CanvasId = int;
inline constexpr CanvasId kNoCanvas = -1;

// What entities draw with. Coordinates are the current target's units: the current screen's
// units in the world passes, display pixels in the overlay pass, and inside a canvas the units
// of the pass it was made in.
class Draw {
  public:
    virtual ~Draw() = default;

    virtual void image(std::string_view name, double x, double y, const ImageStyle& style = {}) = 0;
    // The image through the gloss shader: a sheen that sweeps across it as `phase` runs 0..1.
    virtual void shiny(std::string_view name, double x, double y, double phase,
                       const ImageStyle& style = {}) = 0;
    virtual void text(std::string_view font, double x, double y, std::string_view text,
                      const TextStyle& style = {}) = 0;
    // Size of the text in units at scale 1 (0 x 0 for an unknown font).
    virtual Vec2 textSize(std::string_view font, std::string_view text) = 0;
    virtual void rect(const Rect& r, const Corners& colors, double alpha = 1,
                      bool outline = false) = 0;

    // Off-screen canvases, sized in the units of the pass they are made in and held at the
    // pixels those units are shown at. A canvas can vanish (a lost device, a display that
    // shows a unit larger or smaller than it did), so callers test it and paint it again.
    virtual CanvasId createCanvas(int width, int height) = 0;
    virtual bool canvasExists(CanvasId id) const = 0;
    virtual void releaseCanvas(CanvasId id) = 0;
    // Draw into the canvas until resetTarget(); the canvas starts transparent.
    virtual void setTarget(CanvasId id) = 0;
    virtual void clearTarget(Color c) = 0;
    virtual void resetTarget() = 0;
    // The canvas's top-left corner at (x, y) before rotation about that corner.
    virtual void canvas(CanvasId id, double x, double y, const ImageStyle& style = {}) = 0;
};

// One camera view: the world rectangle (screen units) shown in the port rectangle (display pixels).
struct View {
    Rect world;
    Rect port;
    // Display pixels per unit of the screen's art: the letterbox's scale in every view of a
    // frame, so a view that enlarges (the lens) magnifies the art the screen shows instead of
    // making its own. Above 1 the renderer has the art drawn at about that scale.
    double artScale = 1;
};

// The platform's side of drawing, driven by the frame loop.
class Renderer : public Draw {
  public:
    virtual Vec2 displaySize() const = 0;
    virtual void beginFrame(Color clear) = 0;
    virtual void beginView(const View& view) = 0;
    virtual void beginOverlay() = 0;
    virtual void endFrame() = 0;
    // The last finished frame as a PNG of the display's size; false with a reason on failure.
    virtual bool savePng(const std::string& path, std::string* error = nullptr) = 0;
    // The current screen's entities are gone: what was kept for showing them may go too.
    virtual void screenLeft() {}
};

}  // namespace aircup
