#include "platform/sdl/sdl_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <SDL_image.h>

#include "platform/sdl/texture_upload.hpp"

namespace aircup::sdl {

namespace {

constexpr double kPi = 3.14159265358979323846;

Uint8 toByte(double v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

SDL_Color vertexColor(Color c, double alpha) {
    return {c.r, c.g, c.b, toByte(alpha * c.a / 255.0)};
}

bool uniform(const Corners& c) {
    return c[0] == c[1] && c[1] == c[2] && c[2] == c[3];
}

// Fully transparent pixels take the mean colour of their visible neighbours (keeping alpha 0),
// so a scaled image filtered linearly does not pick up a dark fringe from "transparent black".
Pixmap bleedEdges(const Pixmap& src) {
    Pixmap out = src;
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            if (src.at(x, y).a != 0) continue;
            int r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const Color c = src.at(x + dx, y + dy);
                    if (c.a == 0) continue;
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    ++n;
                }
            if (n) out.set(x, y, {Uint8(r / n), Uint8(g / n), Uint8(b / n), 0});
        }
    }
    return out;
}

bool isSoftware(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const AssetRegistry& assets)
    : renderer_(renderer),
      assets_(assets),
      texts_(renderer, assets),
      sheen_(renderer),
      gradients_(renderer, isSoftware(renderer)) {
    SDL_SetRenderTarget(renderer_, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    display_ = {double(w), double(h)};
    makeFrameTexture();
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::makeFrameTexture() {
    frame_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   std::max(1, int(display_.x)), std::max(1, int(display_.y))));
    if (!frame_) {
        std::fprintf(stderr, "aircup: cannot make the frame texture: %s\n", SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(frame_.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer_, frame_.get());
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, nullptr);
}

void SdlRenderer::refreshDisplaySize() {
    SDL_SetRenderTarget(renderer_, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w == int(display_.x) && h == int(display_.y) && frame_) return;
    display_ = {double(w), double(h)};
    Texture old = std::move(frame_);
    makeFrameTexture();
    if (old && frame_) {
        SDL_SetRenderTarget(renderer_, frame_.get());
        SDL_RenderCopy(renderer_, old.get(), nullptr, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
    }
}

void SdlRenderer::targetsLost() {
    canvases_.clear();
    gradients_.dropTextures();
    target_ = kNoCanvas;
    makeFrameTexture();
}

void SdlRenderer::deviceLost() {
    images_.clear();
    texts_.dropTextures();
    sheen_.dropTextures();
    targetsLost();
}

const SdlRenderer::ImageTexture& SdlRenderer::imageTexture(std::string_view name) {
    if (auto it = images_.find(name); it != images_.end()) return it->second;
    ImageTexture made;
    if (const Pixmap* source = assets_.pixels(name); source && !source->empty()) {
        Pixmap pixels = bleedEdges(*source);
        made.opaque = true;
        for (int i = 3; i < pixels.pitch() * pixels.height() && made.opaque; i += 4)
            made.opaque = pixels.data()[i] == 255;
        made.texture = uploadTexture(renderer_, pixels);
        if (made.texture) assets_.handOver(name);
    }
    return images_.emplace(std::string(name), std::move(made)).first->second;
}

Rect SdlRenderer::drawableArea() const {
    if (target_ != kNoCanvas) {
        auto it = canvases_.find(target_);
        if (it == canvases_.end()) return {};
        return {0, 0, double(it->second.width), double(it->second.height)};
    }
    if (clip_)
        return {double(clip_->x), double(clip_->y), double(clip_->x + clip_->w),
                double(clip_->y + clip_->h)};
    return {0, 0, display_.x, display_.y};
}

bool SdlRenderer::visible(double left, double top, double right, double bottom) const {
    const Rect a = drawableArea();
    return right > a.left && left < a.right && bottom > a.top && top < a.bottom;
}

void SdlRenderer::drawTexture(SDL_Texture* t, double w, double h, double ox, double oy, double x,
                              double y, const ImageStyle& style, SDL_BlendMode blend, bool opaque) {
    if (!t || style.alpha <= 0) return;
    const Transform xf = target_ == kNoCanvas ? pass_ : Transform{};
    const double sx = style.xscale * xf.sx;
    const double sy = style.yscale * xf.sy;
    if (sx == 0 || sy == 0) return;
    const double ax = std::fabs(sx), ay = std::fabs(sy);
    // Where the origin sits inside the (possibly mirrored) destination rectangle.
    const double cx = (sx > 0 ? ox : w - ox) * ax;
    const double cy = (sy > 0 ? oy : h - oy) * ay;
    const double px = xf.x(x), py = xf.y(y);
    const SDL_FRect dst{float(px - cx), float(py - cy), float(w * ax), float(h * ay)};
    // Rotation turns about the origin: the farthest corner bounds what the image can cover.
    const double reach = std::hypot(std::max(cx, w * ax - cx), std::max(cy, h * ay - cy));
    const bool turned = std::fmod(style.angle, 360.0) != 0;
    if (turned ? !visible(px - reach, py - reach, px + reach, py + reach)
               : !visible(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h))
        return;
    const SDL_FPoint centre{float(cx), float(cy)};
    const int flip = (sx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (sy < 0 ? SDL_FLIP_VERTICAL : 0);
    const Uint8 alpha = toByte(style.alpha * style.tint.a / 255.0);
    SDL_SetTextureColorMod(t, style.tint.r, style.tint.g, style.tint.b);
    SDL_SetTextureAlphaMod(t, alpha);
    // An opaque picture drawn straight copies instead of blending: much cheaper in software.
    SDL_SetTextureBlendMode(t, opaque && alpha == 255 && !turned ? SDL_BLENDMODE_NONE : blend);
    // SDL turns clockwise on screen; the game's angles turn counter-clockwise.
    SDL_RenderCopyExF(renderer_, t, nullptr, &dst, turned ? -style.angle : 0, &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::image(std::string_view name, double x, double y, const ImageStyle& style) {
    const ImageAsset* a = assets_.image(name);
    if (!a) return;
    const ImageTexture& t = imageTexture(name);
    drawTexture(t.texture.get(), a->width(), a->height(), a->origin.x, a->origin.y, x, y, style,
                SDL_BLENDMODE_BLEND, t.opaque);
}

void SdlRenderer::shiny(std::string_view name, double x, double y, double phase,
                        const ImageStyle& style) {
    const ImageAsset* a = assets_.image(name);
    if (!a) return;
    image(name, x, y, style);
    ImageStyle gloss = style;
    gloss.tint = kWhite;
    drawTexture(sheen_.highlight(name, *a, assets_, phase), a->width(), a->height(), a->origin.x,
                a->origin.y, x, y, gloss, SDL_BLENDMODE_ADD);
}

void SdlRenderer::quad(const std::array<SDL_FPoint, 4>& p, const Corners& colors, double alpha,
                       SDL_Texture* texture) {
    // A centre vertex with the mean colour: four triangles come much closer to a smooth
    // four-corner blend than two, whose diagonal would show.
    SDL_Vertex v[5];
    static constexpr SDL_FPoint kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    int sum[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        v[i].position = p[i];
        v[i].color = vertexColor(colors[i], alpha);
        v[i].tex_coord = kUv[i];
        sum[0] += v[i].color.r;
        sum[1] += v[i].color.g;
        sum[2] += v[i].color.b;
        sum[3] += v[i].color.a;
    }
    v[4].position = {(p[0].x + p[2].x) / 2, (p[0].y + p[2].y) / 2};
    v[4].color = {Uint8((sum[0] + 2) / 4), Uint8((sum[1] + 2) / 4), Uint8((sum[2] + 2) / 4),
                  Uint8((sum[3] + 2) / 4)};
    v[4].tex_coord = {0.5f, 0.5f};
    static constexpr int kIndices[12] = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
    if (!texture) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, texture, v, 5, kIndices, 12);
}

void SdlRenderer::text(std::string_view font, double x, double y, std::string_view str,
                       const TextStyle& style) {
    if (style.alpha <= 0 || str.empty()) return;
    Vec2 size;
    if (!texts_.measure(font, str, &size) || size.x <= 0) return;
    const Transform xf = target_ == kNoCanvas ? pass_ : Transform{};
    const double w = size.x * style.xscale, h = size.y * style.yscale;
    const double left = style.halign == HAlign::Left     ? 0
                        : style.halign == HAlign::Center ? -w / 2
                                                         : -w;
    const double top = style.valign == VAlign::Top      ? 0
                       : style.valign == VAlign::Middle ? -h / 2
                                                        : -h;
    const double pixelScale =
        std::max(std::fabs(style.xscale * xf.sx), std::fabs(style.yscale * xf.sy));
    SDL_Texture* t = texts_.texture(font, str, style.halign, pixelScale);
    if (!t) return;

    if (uniform(style.colors)) {
        // One colour: the image path, which also takes the fast copy in the software renderer.
        ImageStyle s;
        s.xscale = style.xscale;
        s.yscale = style.yscale;
        s.angle = style.angle;
        s.tint = style.colors[0];
        s.alpha = style.alpha;
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        // The texture may be rendered larger than the text's units; scale it back to them.
        s.xscale *= size.x / tw;
        s.yscale *= size.y / th;
        const double fx = style.halign == HAlign::Left     ? 0
                          : style.halign == HAlign::Center ? 0.5
                                                           : 1;
        const double fy = style.valign == VAlign::Top      ? 0
                          : style.valign == VAlign::Middle ? 0.5
                                                           : 1;
        drawTexture(t, tw, th, fx * tw, fy * th, x, y, s);
        return;
    }
    const double rad = style.angle * kPi / 180;
    const double c = std::cos(rad), s = std::sin(rad);
    const double cornersU[4][2] = {
        {left, top}, {left + w, top}, {left + w, top + h}, {left, top + h}};
    std::array<SDL_FPoint, 4> p;
    for (int i = 0; i < 4; ++i) {
        const double u = cornersU[i][0], v = cornersU[i][1];
        // Counter-clockwise on a screen whose y grows downward.
        const double rx = x + u * c + v * s;
        const double ry = y - u * s + v * c;
        p[i] = {float(xf.x(rx)), float(xf.y(ry))};
    }
    quad(p, style.colors, style.alpha, t);
}

Vec2 SdlRenderer::textSize(std::string_view font, std::string_view text) {
    Vec2 size;
    texts_.measure(font, text, &size);
    return size;
}

void SdlRenderer::rect(const Rect& r, const Corners& colors, double alpha, bool outline) {
    if (alpha <= 0) return;
    const Transform xf = target_ == kNoCanvas ? pass_ : Transform{};
    const double l = xf.x(r.left), t = xf.y(r.top), rr = xf.x(r.right), b = xf.y(r.bottom);
    const double x0 = std::min(l, rr), x1 = std::max(l, rr), y0 = std::min(t, b),
                 y1 = std::max(t, b);
    if (!visible(x0, y0, x1, y1)) return;
    // Only the part inside the drawable area is drawn: an enlarging view (the zoom lens) makes
    // a full-screen gradient several times the display, which software would stretch in full.
    // A sub-rectangle of a four-corner blend is the blend of its own interpolated corners.
    auto band = [&](double bl, double bt, double br, double bb, Corners c) {
        const Rect a = drawableArea();
        if (bl < br && bt < bb && (bl < a.left || bt < a.top || br > a.right || bb > a.bottom)) {
            const double cl = std::max(bl, a.left), ct = std::max(bt, a.top);
            const double cr = std::min(br, a.right), cb = std::min(bb, a.bottom);
            if (cl >= cr || ct >= cb) return;
            if (!uniform(c)) {
                auto at = [&](double x, double y) {
                    const double u = (x - bl) / (br - bl), v = (y - bt) / (bb - bt);
                    const double w[4] = {(1 - u) * (1 - v), u * (1 - v), u * v, (1 - u) * v};
                    double k[4] = {0, 0, 0, 0};
                    for (int i = 0; i < 4; ++i) {
                        k[0] += w[i] * c[i].r;
                        k[1] += w[i] * c[i].g;
                        k[2] += w[i] * c[i].b;
                        k[3] += w[i] * c[i].a;
                    }
                    return Color{Uint8(std::lround(k[0])), Uint8(std::lround(k[1])),
                                 Uint8(std::lround(k[2])), Uint8(std::lround(k[3]))};
                };
                c = {at(cl, ct), at(cr, ct), at(cr, cb), at(cl, cb)};
            }
            bl = cl;
            bt = ct;
            br = cr;
            bb = cb;
        }
        if (uniform(c)) {
            const SDL_Color k = vertexColor(c[0], alpha);
            SDL_SetRenderDrawBlendMode(renderer_,
                                       k.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
            const SDL_FRect f{float(bl), float(bt), float(br - bl), float(bb - bt)};
            SDL_RenderFillRectF(renderer_, &f);
        } else {
            gradients_.draw({float(bl), float(bt), float(br - bl), float(bb - bt)}, c, alpha);
        }
    };
    // A rectangle given right to left or bottom to top keeps its colours at its given corners.
    Corners c = colors;
    if (l > rr) c = {c[1], c[0], c[3], c[2]};
    if (t > b) c = {c[3], c[2], c[1], c[0]};
    if (!outline) {
        band(x0, y0, x1, y1, c);
        return;
    }
    // An outline one unit wide, never thinner than a pixel; each side blends its two corners.
    const double th = std::max(1.0, std::min(std::fabs(xf.sx), std::fabs(xf.sy)));
    const Color tl = c[0], tr = c[1], br = c[2], bl = c[3];
    band(x0, y0, x1, y0 + th, {tl, tr, tr, tl});
    band(x0, y1 - th, x1, y1, {bl, br, br, bl});
    band(x0, y0 + th, x0 + th, y1 - th, {tl, tl, bl, bl});
    band(x1 - th, y0 + th, x1, y1 - th, {tr, tr, br, br});
}

CanvasId SdlRenderer::createCanvas(int width, int height) {
    if (width <= 0 || height <= 0) return kNoCanvas;
    Texture t(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                width, height));
    if (!t) return kNoCanvas;
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, t.get());
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, previous);
    if (!previous || target_ == kNoCanvas) applyPass();
    const CanvasId id = nextCanvas_++;
    canvases_.emplace(id, Canvas{std::move(t), width, height});
    return id;
}

bool SdlRenderer::canvasExists(CanvasId id) const {
    return canvases_.count(id) > 0;
}

void SdlRenderer::releaseCanvas(CanvasId id) {
    if (id == target_) resetTarget();
    canvases_.erase(id);
}

void SdlRenderer::setTarget(CanvasId id) {
    auto it = canvases_.find(id);
    if (it == canvases_.end()) return;
    target_ = id;
    SDL_SetRenderTarget(renderer_, it->second.texture.get());
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::clearTarget(Color c) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    if (auto it = canvases_.find(target_); it != canvases_.end()) it->second.opaque = c.a == 255;
}

void SdlRenderer::resetTarget() {
    if (target_ == kNoCanvas) return;
    target_ = kNoCanvas;
    SDL_SetRenderTarget(renderer_, inFrame_ ? frame_.get() : nullptr);
    applyPass();
}

void SdlRenderer::canvas(CanvasId id, double x, double y, const ImageStyle& style) {
    auto it = canvases_.find(id);
    if (it == canvases_.end() || id == target_) return;
    drawTexture(it->second.texture.get(), it->second.width, it->second.height, 0, 0, x, y, style,
                SDL_BLENDMODE_BLEND, it->second.opaque);
}

void SdlRenderer::applyPass() {
    if (clip_)
        SDL_RenderSetClipRect(renderer_, &*clip_);
    else
        SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::beginFrame(Color clear) {
    inFrame_ = true;
    target_ = kNoCanvas;
    pass_ = {};
    clip_.reset();
    SDL_SetRenderTarget(renderer_, frame_.get());
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::beginView(const View& v) {
    if (target_ != kNoCanvas) resetTarget();
    const double ww = v.world.width(), wh = v.world.height();
    pass_.sx = ww != 0 ? v.port.width() / ww : 1;
    pass_.sy = wh != 0 ? v.port.height() / wh : 1;
    pass_.ox = v.port.left - v.world.left * pass_.sx;
    pass_.oy = v.port.top - v.world.top * pass_.sy;
    const int l = int(std::lround(v.port.left)), t = int(std::lround(v.port.top));
    clip_ = SDL_Rect{l, t, std::max(0, int(std::lround(v.port.right)) - l),
                     std::max(0, int(std::lround(v.port.bottom)) - t)};
    applyPass();
}

void SdlRenderer::beginOverlay() {
    if (target_ != kNoCanvas) resetTarget();
    pass_ = {};
    clip_.reset();
    applyPass();
}

void SdlRenderer::endFrame() {
    if (target_ != kNoCanvas) resetTarget();
    pass_ = {};
    clip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    inFrame_ = false;
    for (const std::string& path : pendingShots_) {
        std::string error;
        if (!writePng(path, &error)) std::fprintf(stderr, "aircup: %s\n", error.c_str());
    }
    pendingShots_.clear();
}

void SdlRenderer::showFrame() {
    SDL_SetRenderTarget(renderer_, nullptr);
    pass_ = {};
    clip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The kept picture is copied without blending over the whole window, so clearing the window
    // first would only cost a second pass over every pixel.
    if (frame_) {
        SDL_RenderCopy(renderer_, frame_.get(), nullptr, nullptr);
        return;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::drawOverFrame() {
    SDL_SetRenderTarget(renderer_, frame_.get());
    pass_ = {};
    clip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::finishOverlayDrawing() {
    SDL_SetRenderTarget(renderer_, nullptr);
}

bool SdlRenderer::savePng(const std::string& path, std::string* error) {
    if (inFrame_) {
        // Asked in the middle of a frame: the picture is saved once the frame is finished.
        pendingShots_.push_back(path);
        return true;
    }
    return writePng(path, error);
}

void SdlRenderer::finish() {
    if (!frame_) return;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frame_.get());
    const SDL_Rect one{0, 0, 1, 1};
    Uint32 pixel = 0;
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    SDL_SetRenderTarget(renderer_, previous);
}

bool SdlRenderer::capture(Pixmap* out) {
    if (!frame_) return false;
    Pixmap p(int(display_.x), int(display_.y));
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frame_.get());
    const int read =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, p.data(), p.pitch());
    SDL_SetRenderTarget(renderer_, previous);
    if (read != 0) return false;
    *out = std::move(p);
    return true;
}

bool SdlRenderer::writePng(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "cannot save " + path + ": " + why;
        return false;
    };
    if (!frame_) return fail("no picture");
    const int w = int(display_.x), h = int(display_.y);
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24));
    if (!s) return fail(SDL_GetError());
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frame_.get());
    const int read =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch);
    SDL_SetRenderTarget(renderer_, previous);
    if (read != 0) return fail(SDL_GetError());
    if (IMG_SavePNG(s.get(), path.c_str()) != 0) return fail(IMG_GetError());
    return true;
}

}  // namespace aircup::sdl
