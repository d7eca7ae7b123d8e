/*
 * Stands between the game and the real renderer and drops drawing calls while painting is off. Two
 * flags decide: whether frames are painted, and whether a canvas is the current target. Calls that
 * draw pass when either is set, calls that frame the screen need painting, and questions, canvas
 * management and target changes pass in any case.
 */
#pragma once

#include "engine/draw.hpp"

namespace aircup {

// Lets a headless run skip painting frames that nobody will ever look at. Every draw callback
// still runs (some compute game state while drawing), and drawing into canvases always goes
// through, so a later picture is the same as if every frame had been painted.
class RasterGate final : public Renderer {
  public:
    // The inner renderer is not owned and must outlive the gate.
    explicit RasterGate(Renderer& inner) : inner_(inner) {}
    // Switch this between frames: beginFrame and endFrame each look at the flag, so a change in
    // the middle would pass on one without the other.
    void setPainting(bool on) { painting_ = on; }
    bool painting() const { return painting_; }

    void image(std::string_view name, double x, double y, const ImageStyle& s) override {
        if (live()) inner_.image(name, x, y, s);
    }
    void shiny(std::string_view name, double x, double y, double phase,
               const ImageStyle& s) override {
        if (live()) inner_.shiny(name, x, y, phase, s);
    }
    void text(std::string_view font, double x, double y, std::string_view t,
              const TextStyle& s) override {
        if (live()) inner_.text(font, x, y, t, s);
    }
    // Measuring is not painting: the game needs the same sizes whether or not the frame is
    // painted.
    Vec2 textSize(std::string_view font, std::string_view t) override {
        return inner_.textSize(font, t);
    }
    void rect(const Rect& r, const Corners& c, double alpha, bool outline) override {
        if (live()) inner_.rect(r, c, alpha, outline);
    }
    CanvasId createCanvas(int w, int h) override { return inner_.createCanvas(w, h); }
    bool canvasExists(CanvasId id) const override { return inner_.canvasExists(id); }
    void releaseCanvas(CanvasId id) override { inner_.releaseCanvas(id); }
    // From here to resetTarget drawing passes even with painting off, since a canvas may be used
    // in a later frame that is painted.
    void setTarget(CanvasId id) override {
        inCanvas_ = true;
        inner_.setTarget(id);
    }
    void clearTarget(Color c) override {
        if (live()) inner_.clearTarget(c);
    }
    void resetTarget() override {
        inCanvas_ = false;
        inner_.resetTarget();
    }
    void canvas(CanvasId id, double x, double y, const ImageStyle& s) override {
        if (live()) inner_.canvas(id, x, y, s);
    }

    Vec2 displaySize() const override { return inner_.displaySize(); }
    // Tests painting_ alone and not live(), because a frame belongs to the screen and not to a
    // canvas.
    void beginFrame(Color clear) override {
        if (painting_) inner_.beginFrame(clear);
    }
    void beginView(const View& v) override {
        if (painting_) inner_.beginView(v);
    }
    void beginOverlay() override {
        if (painting_) inner_.beginOverlay();
    }
    void endFrame() override {
        if (painting_) inner_.endFrame();
    }
    // Passed on even with painting off, when the inner renderer has not been given the latest
    // frames. Painting has to be on for the frame a picture should show.
    bool savePng(const std::string& path, std::string* error) override {
        return inner_.savePng(path, error);
    }
    void screenLeft() override { inner_.screenLeft(); }

  private:
    // With painting off, an image drawn straight to the screen is dropped, while the same call
    // after setTarget goes through.
    bool live() const { return painting_ || inCanvas_; }

    Renderer& inner_;
    bool painting_ = true;
    bool inCanvas_ = false;
};

}  // namespace aircup
