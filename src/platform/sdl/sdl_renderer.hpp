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
#include "platform/sdl/gradient_cache.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/sheen.hpp"
#include "platform/sdl/text_cache.hpp"

namespace aircup::sdl {

// The engine's drawing over an SDL_Renderer. Every frame is drawn into a texture of the
// display's size, so the last picture stays for dialogs drawn over it and for screenshots.
class SdlRenderer final : public Renderer {
  public:
    // `renderer` must outlive this object.
    SdlRenderer(SDL_Renderer* renderer, const AssetRegistry& assets);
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
    // Puts the last picture on the output; later draws in display pixels land over it there.
    void showFrame();
    // Draws in display pixels go into the kept picture itself (a dialog in a screenshot).
    void drawOverFrame();
    // Ends showFrame() or drawOverFrame().
    void finishOverlayDrawing();
    std::size_t cachedTexts() const { return texts_.size(); }
    // Waits until the drawing asked so far is done (a pixel read back): for honest timings.
    void finish();
    // The last finished frame, read back; false when it cannot be read.
    bool capture(Pixmap* out);

  private:
    struct Transform {
        double sx = 1, sy = 1, ox = 0, oy = 0;
        double x(double u) const { return ox + u * sx; }
        double y(double v) const { return oy + v * sy; }
    };
    struct Canvas {
        Texture texture;
        int width = 0, height = 0;
        bool opaque = false;  // cleared to an opaque colour, so it stays opaque whatever is drawn
    };

    struct ImageTexture {
        Texture texture;
        bool opaque = false;  // every pixel fully opaque: drawn without blending when it can be
    };
    const ImageTexture& imageTexture(std::string_view name);
    // Draws a w x h texture whose point (ox, oy) lands at unit (x, y).
    void drawTexture(SDL_Texture* t, double w, double h, double ox, double oy, double x, double y,
                     const ImageStyle& style, SDL_BlendMode blend = SDL_BLENDMODE_BLEND,
                     bool opaque = false);
    void quad(const std::array<SDL_FPoint, 4>& p, const Corners& colors, double alpha,
              SDL_Texture* texture);
    // Where drawing lands in this pass, in pixels: the view's clip, or the canvas.
    Rect drawableArea() const;
    bool visible(double left, double top, double right, double bottom) const;
    void applyPass();
    void makeFrameTexture();
    bool writePng(const std::string& path, std::string* error);

    SDL_Renderer* renderer_;
    const AssetRegistry& assets_;
    Vec2 display_;
    Texture frame_;
    std::map<std::string, ImageTexture, std::less<>> images_;
    TextCache texts_;
    Sheen sheen_;
    std::map<CanvasId, Canvas> canvases_;
    GradientCache gradients_;
    CanvasId nextCanvas_ = 1;

    // The pass being drawn: its transform and clip; a canvas target draws in its own pixels.
    Transform pass_;
    std::optional<SDL_Rect> clip_;
    CanvasId target_ = kNoCanvas;
    bool inFrame_ = false;
    std::vector<std::string> pendingShots_;
};

}  // namespace aircup::sdl
