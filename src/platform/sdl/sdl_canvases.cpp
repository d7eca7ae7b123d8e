// The renderer's off-screen canvases: made when first drawn into, drawn into at once, and shown
// through the frame's record like any texture. A canvas is sized in units and held at the
// display's pixels a unit, so what is painted into it is as sharp as what is drawn over it.
#include <cmath>

#include "platform/sdl/sdl_renderer.hpp"

namespace aircup::sdl {

double SdlRenderer::targetScale() const {
    if (auto it = canvases_.find(target_); it != canvases_.end()) return it->second.scale;
    return passCanvasScale_;
}

SdlRenderer::Transform SdlRenderer::transform() const {
    if (target_ == kNoCanvas) return pass_;
    const double s = targetScale();
    return {s, s, 0, 0};
}

CanvasId SdlRenderer::createCanvas(int width, int height) {
    if (width <= 0 || height <= 0) return kNoCanvas;
    const double scale = targetScale();
    // A size a hair over a whole number of pixels (a display's scale is rarely exact) is that.
    auto pixels = [scale](int units) { return int(std::ceil(units * scale - 1e-6)); };
    // Until something is drawn into it a canvas is transparent and needs no pixels; its texture
    // is made then (see makeCanvasTexture).
    const CanvasId id = nextCanvas_++;
    canvases_.emplace(id,
                      Canvas{nullptr, pixels(width), pixels(height), scale, false, nextVersion_++});
    return id;
}

void SdlRenderer::dropCanvasesNotAt(double scale) {
    for (auto it = canvases_.begin(); it != canvases_.end();) {
        if (it->second.scale == scale) {
            ++it;
            continue;
        }
        if (it->second.texture) retired_.add(std::move(it->second.texture));
        it = canvases_.erase(it);
    }
}

void SdlRenderer::makeCanvasTexture(Canvas& canvas, bool opaque) {
    Texture t(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                canvas.width, canvas.height));
    if (!t) return;
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    SDL_SetRenderTarget(renderer_, t.get());
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (!opaque) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
    }
    canvas.texture = std::move(t);
}

void SdlRenderer::settle(Canvas& canvas) {
    canvas.shown = true;
    if (!readable(canvas.texture.get())) return;
    Texture t(SDL_CreateTexture(renderer_, outputFormat_, SDL_TEXTUREACCESS_STREAMING, canvas.width,
                                canvas.height));
    void* pixels = nullptr;
    int pitch = 0;
    if (!t || SDL_LockTexture(t.get(), nullptr, &pixels, &pitch) != 0) return;
    SDL_SetRenderTarget(renderer_, canvas.texture.get());
    SDL_RenderSetClipRect(renderer_, nullptr);
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, outputFormat_, pixels, pitch) == 0;
    SDL_UnlockTexture(t.get());
    SDL_SetRenderTarget(renderer_, kept());
    applyPass();
    if (!read) return;
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    retired_.add(std::move(canvas.texture));
    canvas.texture = std::move(t);
}

bool SdlRenderer::readable(SDL_Texture* t) {
    int access = 0;
    return t && SDL_QueryTexture(t, nullptr, &access, nullptr, nullptr) == 0 &&
           access == SDL_TEXTUREACCESS_TARGET;
}

void SdlRenderer::unsettle(Canvas& canvas) {
    Uint32 format = 0;
    int access = 0;
    if (!canvas.texture ||
        SDL_QueryTexture(canvas.texture.get(), &format, &access, nullptr, nullptr) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING)
        return;
    Texture t(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, canvas.width,
                                canvas.height));
    void* pixels = nullptr;
    int pitch = 0;
    bool copied = t && SDL_LockTexture(canvas.texture.get(), nullptr, &pixels, &pitch) == 0;
    if (copied) {
        copied = SDL_UpdateTexture(t.get(), nullptr, pixels, pitch) == 0;
        SDL_UnlockTexture(canvas.texture.get());
    }
    // A canvas that cannot be drawn into again is lost, as with lost targets: drawing meant
    // for it must not land in whatever the target was.
    if (copied) SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    retired_.add(std::move(canvas.texture));
    canvas.texture = copied ? std::move(t) : nullptr;
}

bool SdlRenderer::canvasExists(CanvasId id) const {
    return canvases_.count(id) > 0;
}

void SdlRenderer::releaseCanvas(CanvasId id) {
    if (id == target_) resetTarget();
    auto it = canvases_.find(id);
    if (it == canvases_.end()) return;
    if (it->second.texture) retired_.add(std::move(it->second.texture));
    canvases_.erase(it);
}

void SdlRenderer::setTarget(CanvasId id) {
    auto it = canvases_.find(id);
    if (it == canvases_.end()) return;
    target_ = id;
    it->second.version = nextVersion_++;
    it->second.shown = false;
    unsettle(it->second);
    if (it->second.texture) {
        SDL_SetRenderTarget(renderer_, it->second.texture.get());
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

void SdlRenderer::clearTarget(Color c) {
    auto it = canvases_.find(target_);
    if (it != canvases_.end()) {
        Canvas& canvas = it->second;
        canvas.opaque = c.a == 255;
        if (!canvas.texture) makeCanvasTexture(canvas, canvas.opaque);
    }
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::resetTarget() {
    if (target_ == kNoCanvas) return;
    target_ = kNoCanvas;
    SDL_SetRenderTarget(renderer_, inFrame_ ? kept() : nullptr);
    applyPass();
}

void SdlRenderer::canvas(CanvasId id, double x, double y, const ImageStyle& style) {
    auto it = canvases_.find(id);
    if (it == canvases_.end() || id == target_ || !it->second.texture) return;
    Canvas& c = it->second;
    if (recording() && c.opaque && direct_ && !c.shown) settle(c);
    const std::uint64_t content =
        ContentKey().add("canvas").add(std::uint64_t(id)).add(c.version).value();
    const Transform xf = transform();
    auto atOwnScale = [&](double s) { return std::fabs(s - c.scale) < 1e-6; };
    if (c.scale != 1 && style.xscale == 1 && style.yscale == 1 && atOwnScale(xf.sx) &&
        atOwnScale(xf.sy)) {
        // Shown at the scale it holds, a canvas is copied pixel for pixel onto whole pixels: at
        // a fraction of one, a GPU would blend every pixel with its neighbour, and the software
        // path would stretch it to a width cut off a pixel short.
        drawTexture(Transform{}, c.texture.get(), content, c.width, c.height, 0, 0,
                    std::round(xf.x(x)), std::round(xf.y(y)), style, SDL_BLENDMODE_BLEND, c.opaque);
        return;
    }
    drawTexture(xf, c.texture.get(), content, c.width / c.scale, c.height / c.scale, 0, 0, x, y,
                style, SDL_BLENDMODE_BLEND, c.opaque);
}

}  // namespace aircup::sdl
