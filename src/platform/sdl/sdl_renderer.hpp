#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.hpp"
#include "engine/draw.hpp"
#include "engine/pixmap.hpp"
#include "platform/sdl/draw_list.hpp"
#include "platform/sdl/gradient_cache.hpp"
#include "platform/sdl/retired.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/sheen.hpp"
#include "platform/sdl/sprite_blit.hpp"
#include "platform/sdl/stretch_cache.hpp"
#include "platform/sdl/text_cache.hpp"
#include "platform/sdl/turn_cache.hpp"

namespace aircup::sdl {

// The engine's drawing over an SDL_Renderer. A frame's drawing is recorded, compared with the
// last frame's, and only the rectangles where the two differ are drawn again into the kept
// picture: the software renderer's own output (the window's surface, so nothing is copied to
// show it), or a texture of the display's size on a GPU, whose output does not keep its pixels.
// The kept picture is what dialogs are drawn over and what screenshots read.
class SdlRenderer final : public Renderer {
  public:
    // `renderer` must outlive this object; `window`, if given, is the one it draws to, else
    // `surface`, if given, is the software renderer's own.
    SdlRenderer(SDL_Renderer* renderer, const AssetRegistry& assets, SDL_Window* window = nullptr,
                SDL_Surface* surface = nullptr);
    ~SdlRenderer() override;

    // Draw.
    void image(std::string_view name, double x, double y, const ImageStyle& style) override;
    void shiny(std::string_view name, double x, double y, double phase,
               const ImageStyle& style) override;
    void text(std::string_view font, double x, double y, std::string_view text,
              const TextStyle& style) override;
    Vec2 textSize(std::string_view font, std::string_view text) override;
    void rect(const Rect& r, const Corners& colors, double alpha, bool outline) override;
    CanvasId createCanvas(int width, int height) override;
    bool canvasExists(CanvasId id) const override;
    void releaseCanvas(CanvasId id) override;
    void setTarget(CanvasId id) override;
    void clearTarget(Color c) override;
    void resetTarget() override;
    void canvas(CanvasId id, double x, double y, const ImageStyle& style) override;

    // Renderer.
    Vec2 displaySize() const override { return display_; }
    void beginFrame(Color clear) override;
    void beginView(const View& view) override;
    void beginOverlay() override;
    void endFrame() override;
    bool savePng(const std::string& path, std::string* error) override;
    void screenLeft() override;

    // The platform's side.
    SDL_Renderer* sdl() const { return renderer_; }
    // Fonts of the platform's own (the dialog's), besides the registry's.
    void addFont(std::string name, FontAsset font) {
        texts_.addFont(std::move(name), std::move(font));
    }
    // The output changed size (a resized window); the kept picture is stretched to it.
    void refreshDisplaySize();
    // Target textures lost their contents: canvases are gone and the picture is black.
    void targetsLost();
    // The device was lost: every texture is gone.
    void deviceLost();
    // The SDL renderer is about to be destroyed and made again (a browser's WebGL context came
    // back empty): every texture is let go while the renderer that made it still exists.
    // Nothing may be drawn until useDevice().
    void releaseDevice();
    // Draws through `renderer` from now on; images, texts and the kept picture are made again
    // as they are needed, canvases are gone (their owners see that and draw them again).
    void useDevice(SDL_Renderer* renderer);
    // Puts the last picture on the output; later draws in display pixels land over it there.
    void showFrame();
    // Shows the output: after showFrame(), with `drewOver` when something was drawn over it.
    // The software path sends the window system only the rectangles that changed.
    void present(bool drewOver);
    // The window system lost what the window showed: the next present sends all of it.
    void exposed() { presentAll_ = true; }
    // Draws in display pixels go into the kept picture itself (a dialog in a screenshot).
    void drawOverFrame();
    // Ends showFrame() or drawOverFrame().
    void finishOverlayDrawing();
    std::size_t cachedTexts() const { return texts_.size(); }
    // Waits until the drawing asked so far is done (a pixel read back): for honest timings.
    void finish();
    // The last finished frame, read back; false when it cannot be read.
    bool capture(Pixmap* out);
    // The pixels the last present sent to the screen, as a share of the display (1: all).
    double presentedShare() const { return presentedShare_; }

  private:
    struct Transform {
        double sx = 1, sy = 1, ox = 0, oy = 0;
        double x(double u) const { return ox + u * sx; }
        double y(double v) const { return oy + v * sy; }
    };
    struct Canvas {
        Texture texture;  // made when first drawn into, in the format its first clear asks for
        int width = 0, height = 0;  // in pixels: its size in units times `scale`, rounded up
        double scale = 1;           // pixels a unit: the display's when it was made
        bool opaque = false;  // cleared to an opaque colour, so it stays opaque whatever is drawn
        std::uint64_t version = 0;  // changes whenever something is drawn into it
        bool shown = false;         // drawn in a frame since it was last drawn into
    };

    struct ImageTexture {
        Texture texture;
        bool opaque = false;  // every pixel fully opaque: drawn without blending when it can be
    };
    // The image's texture made at `scale` pixels per unit (1, or the frame's art scale).
    const ImageTexture& imageTexture(std::string_view name, double scale);
    // Pixels a unit where drawing lands now: the canvas's own scale inside a canvas, else the
    // scale new canvases are made at in this pass.
    double targetScale() const;
    // Units to pixels where drawing lands now: the view's mapping, or the canvas's scale.
    Transform transform() const;
    // The scale images are made at where drawing lands now: the views' art scale, the step of
    // its own scale in a canvas, 1 in the overlay (in pixels).
    double imageScale() const {
        return target_ == kNoCanvas ? passImageScale_ : AssetRegistry::imageScale(targetScale());
    }
    // Draws a w x h texture showing `content` whose point (ox, oy) lands at unit (x, y) of `xf`.
    void drawTexture(const Transform& xf, SDL_Texture* t, std::uint64_t content, double w, double h,
                     double ox, double oy, double x, double y, const ImageStyle& style,
                     SDL_BlendMode blend = SDL_BLENDMODE_BLEND, bool opaque = false);
    // Canvases held at another scale than `scale` go: their owners paint them again at it.
    void dropCanvasesNotAt(double scale);
    // Into the frame's record while a frame is drawn to the kept picture, else drawn now.
    void submit(DrawOp op, bool opaqueTexture);
    bool recording() const { return inFrame_ && target_ == kNoCanvas; }
    SDL_Rect screen() const { return {0, 0, int(display_.x), int(display_.y)}; }
    // Whether a frame that may still be drawn draws `t`: the one being recorded, else the one
    // on show.
    bool drawn(SDL_Texture* t) const;
    // Where the kept picture is: the frame texture, or the output itself (null).
    SDL_Texture* kept() const { return direct_ ? nullptr : frame_.get(); }
    // The canvas being drawn into gets its texture and becomes the render target.
    void makeCanvasTexture(Canvas& canvas, bool opaque);
    // An opaque canvas, once painted, moves into a streaming texture in the output's own pixel
    // format: the game then copies it to the output row by row as plain memory (see
    // SpriteBlitter), where SDL's copy goes eight bytes at a time. Painted again, it goes back
    // into a texture it can be drawn into first (unsettle), in that same format.
    void settle(Canvas& canvas);
    void unsettle(Canvas& canvas);
    // A texture that can be drawn into, so read back.
    static bool readable(SDL_Texture* t);
    // Where drawing lands in this pass, in pixels: the view's clip, or the canvas.
    Rect drawableArea() const;
    bool visible(double left, double top, double right, double bottom) const;
    void applyPass();
    // Drawing in display pixels, unclipped, with art and canvases at one pixel a unit: between
    // frames, in the overlay and over the kept frame.
    void resetPass();
    void makeFrameTexture();
    // Draws the ops `rects` of the kept picture need: software blends pictures itself where it
    // can (see SpriteBlitter).
    void replayInto(const std::vector<DrawOp>& ops, const std::vector<SDL_Rect>& rects);
    // The software renderer's output, asked for anew: a window that changed size has another.
    SDL_Surface* output() const { return window_ ? SDL_GetWindowSurface(window_) : surface_; }
    bool writePng(const std::string& path, std::string* error);

    SDL_Renderer* renderer_;
    const AssetRegistry& assets_;
    SDL_Window* window_;
    SDL_Surface* surface_;
    // The software renderer keeps its output: the picture is kept where it is shown.
    bool direct_;
    Uint32 outputFormat_ = SDL_PIXELFORMAT_ARGB8888;
    Vec2 display_;
    Texture frame_;
    Retired retired_;
    std::map<std::string, ImageTexture, std::less<>> images_;  // at scale 1
    // At scaledAt_, the one scale above 1 that is kept: a display that changes its scale lets
    // the art of the old one go.
    std::map<std::string, ImageTexture, std::less<>> scaled_;
    double scaledAt_ = 1;
    TextCache texts_;
    Sheen sheen_;
    std::map<CanvasId, Canvas> canvases_;
    GradientCache gradients_;
    StretchCache stretched_;
    TurnCache turns_;
    SpriteBlitter sprites_;
    CanvasId nextCanvas_ = 1;
    std::uint64_t nextVersion_ = 1;

    std::vector<DrawOp> ops_;    // the frame being drawn
    std::vector<DrawOp> shown_;  // the frame in the kept picture
    // The kept picture holds pixels no op of `shown_` drew (a dialog, a lost target, a new
    // size): the next frame or present draws it whole.
    bool overdrawn_ = true;
    std::vector<SDL_Rect> unpresented_;  // changed since the last present
    bool presentAll_ = true;
    bool pictured_ = false;  // a frame has been drawn
    double presentedShare_ = 0;

    // The pass being drawn: its transform and clip; a canvas target draws in its own pixels.
    Transform pass_;
    double passImageScale_ = 1;
    // Pixels a unit of the canvases made in this pass: 1 while the art is drawn at 1 (the
    // one-pixel canvas stretched, as the art is), else the views' own art scale, so that a
    // canvas shown in the view is copied pixel for pixel.
    double passCanvasScale_ = 1;
    std::optional<SDL_Rect> clip_;
    CanvasId target_ = kNoCanvas;
    bool inFrame_ = false;
    std::vector<std::string> pendingShots_;
};

}  // namespace aircup::sdl
