#include "platform/sdl/sdl_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/files.hpp"
#include "platform/sdl/png_encode.hpp"
#include "platform/sdl/texture_upload.hpp"

namespace aircup::sdl {

namespace {

Uint8 toByte(double v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

SDL_Color vertexColor(Color c, double alpha) {
    return {c.r, c.g, c.b, toByte(alpha * c.a / 255.0)};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const AssetRegistry& assets, SDL_Window* window,
                         SDL_Surface* surface)
    : renderer_(renderer),
      assets_(assets),
      window_(window),
      surface_(surface),
      direct_(isSoftware(renderer)),
      retired_([this](SDL_Texture* t) { return drawn(t); }),
      texts_(renderer, assets, retired_),
      sheen_(renderer, isSoftware(renderer), retired_),
      gradients_(renderer, retired_),
      stretched_(renderer, retired_),
      turns_(renderer, retired_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    display_ = {double(w), double(h)};
    if (!direct_) makeFrameTexture();
    if (direct_ && window_)
        if (SDL_Surface* surface = SDL_GetWindowSurface(window_))
            outputFormat_ = surface->format->format;
}

SdlRenderer::~SdlRenderer() = default;

bool SdlRenderer::drawn(SDL_Texture* t) const {
    const std::vector<DrawOp>& ops = inFrame_ ? ops_ : shown_;
    return std::any_of(ops.begin(), ops.end(), [t](const DrawOp& op) { return op.texture == t; });
}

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
    if (w == int(display_.x) && h == int(display_.y) && (direct_ || frame_)) return;
    display_ = {double(w), double(h)};
    overdrawn_ = true;
    if (direct_) return;  // a new window surface: the next frame or present draws it whole
    Texture old = std::move(frame_);
    makeFrameTexture();
    if (old && frame_) {
        SDL_SetRenderTarget(renderer_, frame_.get());
        SDL_RenderCopy(renderer_, old.get(), nullptr, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
    }
}

void SdlRenderer::targetsLost() {
    for (auto& [id, c] : canvases_)
        retired_.add(std::move(c.texture));
    canvases_.clear();
    stretched_.clear();
    turns_.clear();
    shown_.clear();
    overdrawn_ = true;
    target_ = kNoCanvas;
    if (!direct_) makeFrameTexture();
}

void SdlRenderer::deviceLost() {
    images_.clear();
    scaled_.clear();
    texts_.dropTextures();
    sheen_.dropTextures();
    gradients_.dropTextures();
    targetsLost();
}

void SdlRenderer::releaseDevice() {
    deviceLost();
    // Nothing of the old device may outlive it, not even what the picture on show still draws.
    retired_.clear();
    frame_.reset();
}

void SdlRenderer::useDevice(SDL_Renderer* renderer) {
    renderer_ = renderer;
    texts_.useDevice(renderer);
    sheen_.useDevice(renderer);
    gradients_.useDevice(renderer);
    stretched_.useDevice(renderer);
    turns_.useDevice(renderer);
    refreshDisplaySize();
}

const SdlRenderer::ImageTexture& SdlRenderer::imageTexture(std::string_view name, double scale) {
    if (scale != 1 && scale != scaledAt_) {
        retireAll(scaled_, retired_);
        scaledAt_ = scale;
    }
    auto& cache = scale == 1 ? images_ : scaled_;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    ImageTexture made;
    if (const Pixmap* source = assets_.pixels(name, scale); source && !source->empty()) {
        made.texture = uploadImage(renderer_, *source, &made.opaque);
        if (made.texture) assets_.handOver(name);
    }
    return cache.emplace(std::string(name), std::move(made)).first->second;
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

void SdlRenderer::submit(DrawOp op, bool opaqueTexture) {
    if (!recording()) {
        if (auto it = canvases_.find(target_); it != canvases_.end() && !it->second.texture)
            makeCanvasTexture(it->second, false);
        execute(renderer_, op);
        return;
    }
    if (clip_) {
        op.clip = *clip_;
        op.clipped = true;
    }
    // Software stretches are made once and then copied: see StretchCache.
    if (direct_ && op.kind == DrawOp::Kind::Copy && op.angle == 0 && op.flip == SDL_FLIP_NONE) {
        int tw = 0, th = 0;
        SDL_QueryTexture(op.texture, nullptr, nullptr, &tw, &th);
        // The software renderer takes whole pixels, cutting the fractions off.
        const int w = int(op.dst.w), h = int(op.dst.h);
        if (w <= 0 || h <= 0) return;
        if (w != tw || h != th) {
            if (SDL_Texture* s = stretched_.stretched(op.texture, op.content, w, h)) {
                op.texture = s;
                op.dst.w = float(w);
                op.dst.h = float(h);
            } else {
                // Stretched as it is copied, which may sample a little differently: the frame
                // that first shows the kept copy draws it again.
                op.content = ContentKey().add(op.content).add("stretched as copied").value();
            }
        }
    }
    // Software turns are sampled once and then copied unturned: see TurnCache.
    if (direct_ && op.kind == DrawOp::Kind::Copy && op.angle != 0) {
        const TurnCache::Turned t =
            turns_.turned(op.texture, op.content, op.dst, op.angle, op.centre, op.flip);
        if (t.texture) {
            op.texture = t.texture;
            op.content = t.content;
            op.dst = {float(t.at.x), float(t.at.y), float(t.at.w), float(t.at.h)};
            op.angle = 0;
            op.centre = {};
            op.flip = SDL_FLIP_NONE;
        }
    }
    measure(op, screen(), opaqueTexture, direct_);
    if (op.bounds.w <= 0 || op.bounds.h <= 0) return;
    // A picture the game blends itself hides what lies under its opaque middle.
    if (direct_ && op.cover.w <= 0) {
        const SDL_Rect inside = sprites_.opaqueInside(output(), op);
        if (!SDL_IntersectRect(&inside, &op.bounds, &op.cover)) op.cover = {0, 0, 0, 0};
    }
    ops_.push_back(op);
}

void SdlRenderer::drawTexture(const Transform& xf, SDL_Texture* t, std::uint64_t content, double w,
                              double h, double ox, double oy, double x, double y,
                              const ImageStyle& style, SDL_BlendMode blend, bool opaque) {
    if (!t || style.alpha <= 0) return;
    const double sx = style.xscale * xf.sx;
    const double sy = style.yscale * xf.sy;
    if (sx == 0 || sy == 0) return;
    const double ax = std::fabs(sx), ay = std::fabs(sy);
    // Where the origin sits inside the (possibly mirrored) destination rectangle.
    const double cx = (sx > 0 ? ox : w - ox) * ax;
    const double cy = (sy > 0 ? oy : h - oy) * ay;
    const double px = xf.x(x), py = xf.y(y);
    SDL_FRect dst{float(px - cx), float(py - cy), float(w * ax), float(h * ay)};
    // Rotation turns about the origin: the farthest corner bounds what the image can cover.
    const double reach = std::hypot(std::max(cx, w * ax - cx), std::max(cy, h * ay - cy));
    const double turn = std::fmod(style.angle, 360.0);
    const bool turned = turn != 0;
    if (!turned && target_ != kNoCanvas && targetScale() != 1) {
        // A canvas held at the display's scale (1.24 pixels a unit, say) gets pictures that meet
        // edge to edge in units (the pitch's tiles) on whole pixels, each edge on the pixel
        // nearest it: the software path cuts a place and a size short each, which would leave a
        // seam of the canvas's ground between two of them, and a GPU would blur both edges.
        const double l = std::round(px - cx), t = std::round(py - cy);
        dst = {float(l), float(t), float(std::round(px - cx + w * ax) - l),
               float(std::round(py - cy + h * ay) - t)};
    }
    if (turned ? !visible(px - reach, py - reach, px + reach, py + reach)
               : !visible(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h))
        return;
    const Uint8 alpha = toByte(style.alpha * style.tint.a / 255.0);
    DrawOp op;
    op.kind = DrawOp::Kind::Copy;
    op.texture = t;
    op.content = content;
    op.dst = dst;
    op.centre = {float(cx), float(cy)};
    op.flip = (sx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (sy < 0 ? SDL_FLIP_VERTICAL : 0);
    // SDL turns clockwise on screen; the game's angles turn counter-clockwise.
    op.angle = turned ? -turn : 0;
    op.color = {style.tint.r, style.tint.g, style.tint.b, alpha};
    // An opaque picture drawn straight copies instead of blending: much cheaper in software.
    const bool solid = opaque && op.color.a == 255 && !turned;
    op.blend = solid ? SDL_BLENDMODE_NONE : blend;
    submit(op, solid);
}

void SdlRenderer::image(std::string_view name, double x, double y, const ImageStyle& style) {
    const ImageAsset* a = assets_.image(name);
    if (!a) return;
    const double scale = imageScale();
    const ImageTexture& t = imageTexture(name, scale);
    ContentKey content;
    content.add("image").add(name);
    if (scale != 1) content.add(scale);
    drawTexture(transform(), t.texture.get(), content.value(), a->width(), a->height(), a->origin.x,
                a->origin.y, x, y, style, SDL_BLENDMODE_BLEND, t.opaque);
}

void SdlRenderer::shiny(std::string_view name, double x, double y, double phase,
                        const ImageStyle& style) {
    const ImageAsset* a = assets_.image(name);
    if (!a) return;
    const double scale = imageScale();
    // The gloss takes the image's shape from the pixels its texture is made from, before those
    // are handed over: the image is drawn once for both.
    SDL_Texture* highlight = sheen_.highlight(name, *a, assets_, phase, scale);
    image(name, x, y, style);
    assets_.handOver(name);
    ImageStyle gloss = style;
    gloss.tint = kWhite;
    ContentKey content;
    content.add("sheen").add(name).add(phase);
    if (scale != 1) content.add(scale);
    drawTexture(transform(), highlight, content.value(), a->width(), a->height(), a->origin.x,
                a->origin.y, x, y, gloss, SDL_BLENDMODE_ADD);
}

void SdlRenderer::text(std::string_view font, double x, double y, std::string_view str,
                       const TextStyle& style) {
    if (style.alpha <= 0 || str.empty()) return;
    const Transform xf = transform();
    const double pixelScale =
        std::max(std::fabs(style.xscale * xf.sx), std::fabs(style.yscale * xf.sy));
    // One colour tints a white text; four are baked into the text's own texture. Software tints
    // through a generic blitter several times slower than its plain blend, and a rimmed figure
    // is eight tinted copies: there an opaque colour other than white is baked in as well. A
    // text keeps its colour while shown (a fade changes its opacity), so that costs a texture
    // per colour a text is shown in, not one per frame.
    const Color& first = style.colors[0];
    const bool one = uniform(style.colors);
    const bool white = first.r == 255 && first.g == 255 && first.b == 255;
    const bool tinted = one && !(direct_ && !white && first.a == 255);
    Vec2 size;
    SDL_Texture* t = texts_.texture(font, str, style.halign, pixelScale,
                                    tinted ? nullptr : &style.colors, &size);
    if (!t) return;
    ContentKey content;
    content.add("text").add(font).add(str).add(std::uint64_t(style.halign)).add(pixelScale);
    if (!tinted)
        for (const Color& c : style.colors)
            content.add(std::uint64_t(c.r) << 24 | std::uint64_t(c.g) << 16 | c.b << 8 | c.a);
    ImageStyle s;
    s.xscale = style.xscale;
    s.yscale = style.yscale;
    s.angle = style.angle;
    s.tint = tinted ? first : kWhite;
    s.alpha = style.alpha;
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    // The texture may be rendered larger than the text's units; scale it back to them.
    s.xscale *= size.x / tw;
    s.yscale *= size.y / th;
    const double fx = style.halign == HAlign::Left ? 0 : style.halign == HAlign::Center ? 0.5 : 1;
    const double fy = style.valign == VAlign::Top ? 0 : style.valign == VAlign::Middle ? 0.5 : 1;
    drawTexture(transform(), t, content.value(), tw, th, fx * tw, fy * th, x, y, s);
}

Vec2 SdlRenderer::textSize(std::string_view font, std::string_view text) {
    Vec2 size;
    texts_.measure(font, text, &size);
    return size;
}

void SdlRenderer::rect(const Rect& r, const Corners& colors, double alpha, bool outline) {
    if (alpha <= 0) return;
    const Transform xf = transform();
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
                    return cornerBlend(c, (x - bl) / (br - bl), (y - bt) / (bb - bt)).rounded();
                };
                c = {at(cl, ct), at(cr, ct), at(cr, cb), at(cl, cb)};
            }
            bl = cl;
            bt = ct;
            br = cr;
            bb = cb;
        }
        DrawOp op;
        op.dst = {float(bl), float(bt), float(br - bl), float(bb - bt)};
        if (uniform(c)) {
            op.kind = DrawOp::Kind::Fill;
            op.color = vertexColor(c[0], alpha);
            op.blend = op.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
            submit(op, false);
            return;
        }
        // Software copies a blend made at its size; a GPU stretches a small one as cheaply.
        const int w = int(op.dst.w), h = int(op.dst.h);
        if (direct_ && (w <= 0 || h <= 0)) return;
        const GradientCache::Entry* g = direct_ && recording() ? gradients_.sized(c, alpha, w, h)
                                                               : gradients_.texture(c, alpha);
        if (!g) return;
        if (direct_ && recording()) {
            op.dst.w = float(w);
            op.dst.h = float(h);
        }
        op.kind = DrawOp::Kind::Copy;
        op.texture = g->texture.get();
        op.content = g->content;
        op.blend = g->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        submit(op, g->opaque);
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

void SdlRenderer::applyPass() {
    if (clip_)
        SDL_RenderSetClipRect(renderer_, &*clip_);
    else
        SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::resetPass() {
    pass_ = {};
    passImageScale_ = 1;
    passCanvasScale_ = 1;
    clip_.reset();
}

void SdlRenderer::beginFrame(Color clear) {
    // The frame on show is drawn again only by a present before the next frame: from now on
    // nothing let go of can be drawn any more.
    retired_.clear();
    inFrame_ = true;
    target_ = kNoCanvas;
    resetPass();
    SDL_SetRenderTarget(renderer_, kept());
    SDL_RenderSetClipRect(renderer_, nullptr);
    ops_.clear();
    DrawOp op;
    op.dst = {0, 0, float(display_.x), float(display_.y)};
    op.color = {clear.r, clear.g, clear.b, 255};
    op.blend = SDL_BLENDMODE_NONE;
    submit(op, true);
}

void SdlRenderer::beginView(const View& v) {
    if (target_ != kNoCanvas) resetTarget();
    const double ww = v.world.width(), wh = v.world.height();
    pass_.sx = ww != 0 ? v.port.width() / ww : 1;
    pass_.sy = wh != 0 ? v.port.height() / wh : 1;
    pass_.ox = v.port.left - v.world.left * pass_.sx;
    pass_.oy = v.port.top - v.world.top * pass_.sy;
    passImageScale_ = AssetRegistry::imageScale(v.artScale);
    passCanvasScale_ =
        passImageScale_ == 1 ? 1 : std::min(AssetRegistry::kMaxImageScale, v.artScale);
    dropCanvasesNotAt(passCanvasScale_);
    // Images first asked for their size before they are drawn are made at this scale at once.
    assets_.expectScale(passImageScale_);
    const int l = int(std::lround(v.port.left)), t = int(std::lround(v.port.top));
    clip_ = SDL_Rect{l, t, std::max(0, int(std::lround(v.port.right)) - l),
                     std::max(0, int(std::lround(v.port.bottom)) - t)};
    applyPass();
}

void SdlRenderer::beginOverlay() {
    if (target_ != kNoCanvas) resetTarget();
    resetPass();
    applyPass();
}

void SdlRenderer::endFrame() {
    if (target_ != kNoCanvas) resetTarget();
    resetPass();
    inFrame_ = false;
    const SDL_Rect all = screen();
    std::vector<SDL_Rect> changed =
        overdrawn_ ? std::vector<SDL_Rect>{all} : damage(shown_, ops_, all);
    // A GPU draws the ops inside one rectangle faster than in many, each a batch of its own.
    if (!direct_ && changed.size() > 1) {
        SDL_Rect u = changed[0];
        for (const SDL_Rect& r : changed)
            SDL_UnionRect(&u, &r, &u);
        changed = {u};
    }
    SDL_SetRenderTarget(renderer_, kept());
    replayInto(ops_, changed);
    SDL_SetRenderTarget(renderer_, nullptr);
    presentAll_ = presentAll_ || overdrawn_;
    unpresented_.insert(unpresented_.end(), changed.begin(), changed.end());
    overdrawn_ = false;
    pictured_ = true;
    shown_.swap(ops_);
    ops_.clear();
    stretched_.endFrame();
    turns_.endFrame();
    sprites_.endFrame();
    gradients_.endFrame();
    for (const std::string& path : pendingShots_) {
        std::string error;
        if (!writePng(path, &error)) std::fprintf(stderr, "aircup: %s\n", error.c_str());
    }
    pendingShots_.clear();
}

void SdlRenderer::replayInto(const std::vector<DrawOp>& ops, const std::vector<SDL_Rect>& rects) {
    if (!direct_) {
        replay(renderer_, ops, rects);
        return;
    }
    SDL_Surface* out = output();
    replay(renderer_, ops, rects, [&](const DrawOp& op, const SDL_Rect& clip) {
        return sprites_.draw(renderer_, out, op, clip);
    });
}

void SdlRenderer::showFrame() {
    SDL_SetRenderTarget(renderer_, nullptr);
    resetPass();
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (direct_) {
        // The output is the kept picture; only what was drawn over it must go.
        if (overdrawn_) {
            replayInto(shown_, {screen()});
            overdrawn_ = false;
            presentAll_ = true;
        }
        return;
    }
    // The kept picture is copied without blending over the whole window, so clearing the window
    // first would only cost a second pass over every pixel.
    if (frame_) {
        SDL_RenderCopy(renderer_, frame_.get(), nullptr, nullptr);
        return;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::present(bool drewOver) {
    // Nothing is shown before the first picture: a blank window says nothing.
    if (!pictured_) return;
    if (!direct_ || !window_) {
        SDL_RenderPresent(renderer_);
        presentedShare_ = 1;
    } else {
        SDL_RenderFlush(renderer_);
        if (drewOver || presentAll_) {
            SDL_UpdateWindowSurface(window_);
            presentedShare_ = 1;
        } else if (!unpresented_.empty()) {
            coalesce(unpresented_);
            SDL_UpdateWindowSurfaceRects(window_, unpresented_.data(), int(unpresented_.size()));
            long pixels = 0;
            for (const SDL_Rect& r : unpresented_)
                pixels += long(r.w) * r.h;
            presentedShare_ = double(pixels) / std::max(1.0, display_.x * display_.y);
        }
        // A dialog drawn on the output is taken off before the next picture goes there.
        if (drewOver) overdrawn_ = true;
    }
    unpresented_.clear();
    presentAll_ = false;
}

void SdlRenderer::drawOverFrame() {
    SDL_SetRenderTarget(renderer_, kept());
    resetPass();
    SDL_RenderSetClipRect(renderer_, nullptr);
    overdrawn_ = true;
}

void SdlRenderer::finishOverlayDrawing() {
    SDL_SetRenderTarget(renderer_, nullptr);
}

void SdlRenderer::screenLeft() {
    // What only the old screen showed is not kept for a screen that may never come back: its
    // backdrops, stretched copies, texts and art go, and the new screen makes again what it
    // shows.
    // The frame on show still draws them until the next frame ends.
    retireAll(images_, retired_);
    retireAll(scaled_, retired_);
    texts_.releaseTextures();
    gradients_.dropSized();
    stretched_.clear();
    turns_.clear();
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
    if (!direct_ && !frame_) return;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, kept());
    const SDL_Rect one{0, 0, 1, 1};
    Uint32 pixel = 0;
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    SDL_SetRenderTarget(renderer_, previous);
}

bool SdlRenderer::capture(Pixmap* out) {
    if (!direct_ && !frame_) return false;
    Pixmap p(int(display_.x), int(display_.y));
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, kept());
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
    if (!direct_ && !frame_) return fail("no picture");
    const int w = int(display_.x), h = int(display_.y);
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24));
    if (!s) return fail(SDL_GetError());
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, kept());
    const int read =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch);
    SDL_SetRenderTarget(renderer_, previous);
    if (read != 0) return fail(SDL_GetError());
    std::string png, why;
    if (!encodePng(s.get(), &png, &why)) return fail(why);
    // A full disk or a missing permission leaves no file at all, never a cut-off picture.
    if (!replaceFile(path, png, /*durable=*/true, &why)) {
        if (error) *error = why;
        return false;
    }
    return true;
}

}  // namespace aircup::sdl
