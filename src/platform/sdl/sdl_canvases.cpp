// The renderer's off-screen canvases: made when first drawn into, drawn into at once, and shown
// through the frame's record like any texture.
#include "platform/sdl/sdl_renderer.hpp"

namespace aircup::sdl {

CanvasId SdlRenderer::createCanvas(int width, int height) {
    if (width <= 0 || height <= 0) return kNoCanvas;
    // Until something is drawn into it a canvas is transparent and needs no pixels; its texture
    // is made then (see makeCanvasTexture).
    const CanvasId id = nextCanvas_++;
    canvases_.emplace(id, Canvas{nullptr, width, height, false, nextVersion_++});
    return id;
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
    if (outputFormat_ == SDL_PIXELFORMAT_ARGB8888) return;
    Texture t(SDL_CreateTexture(renderer_, outputFormat_, SDL_TEXTUREACCESS_TARGET, canvas.width,
                                canvas.height));
    if (!t) return;
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    SDL_SetRenderTarget(renderer_, t.get());
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetTextureBlendMode(canvas.texture.get(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, canvas.texture.get(), nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, kept());
    applyPass();
    retired_.add(std::move(canvas.texture));
    canvas.texture = std::move(t);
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
    drawTexture(c.texture.get(),
                ContentKey().add("canvas").add(std::uint64_t(id)).add(c.version).value(), c.width,
                c.height, 0, 0, x, y, style, SDL_BLENDMODE_BLEND, c.opaque);
}

}  // namespace aircup::sdl
