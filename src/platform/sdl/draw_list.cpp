#include "platform/sdl/draw_list.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace aircup::sdl {

namespace {

// Ops looked ahead for a match before one counts as changed: a sprite that appears or goes
// shifts the rest of the list by one.
constexpr std::size_t kLookAhead = 32;
// Two rectangles become one when the one wastes no more than this many pixels.
constexpr long kMergeSlack = 48 * 48;
// A part of an op that a later op hides is left out only from this many pixels: each part left
// costs the op drawn once more around it.
constexpr long kLeastHidden = 48 * 48;
// An op is drawn in at most this many parts.
constexpr std::size_t kMostParts = 9;
// Past this many, the closest pairs merge whatever they waste: each rectangle costs a pass
// over the ops and a request to the window system.
constexpr std::size_t kMaxRects = 12;

long area(const SDL_Rect& r) {
    return long(r.w) * r.h;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool whole(float v) {
    return v == std::floor(v);
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&a, &b, &out)) return {0, 0, 0, 0};
    return out;
}

// Whether the op draws the same pixels inside any clip as inside a larger one: SDL's software
// stretch and turn sample a clipped part a little differently.
bool cutsExactly(const DrawOp& op) {
    if (op.kind == DrawOp::Kind::Fill) return true;
    return op.texture && op.angle == 0 && op.flip == SDL_FLIP_NONE && op.textureW > 0 &&
           int(op.dst.w) == op.textureW && int(op.dst.h) == op.textureH;
}

// The parts of `parts` outside `hole`, where `hole` hides enough of one to pay.
void cutOut(std::vector<SDL_Rect>& parts, const SDL_Rect& hole) {
    for (std::size_t i = 0; i < parts.size() && parts.size() + 3 <= kMostParts;) {
        const SDL_Rect p = parts[i];
        const SDL_Rect c = intersect(p, hole);
        if (area(c) < kLeastHidden) {
            ++i;
            continue;
        }
        parts.erase(parts.begin() + long(i));
        const SDL_Rect around[] = {
            {p.x, p.y, p.w, c.y - p.y},
            {p.x, c.y + c.h, p.w, p.y + p.h - c.y - c.h},
            {p.x, c.y, c.x - p.x, c.h},
            {c.x + c.w, c.y, p.x + p.w - c.x - c.w, c.h},
        };
        for (const SDL_Rect& r : around)
            if (r.w > 0 && r.h > 0) parts.insert(parts.begin() + long(i++), r);
    }
}

}  // namespace

bool DrawOp::samePicture(const DrawOp& o) const {
    auto same = [](const SDL_FRect& a, const SDL_FRect& b) {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    };
    return kind == o.kind && content == o.content && same(dst, o.dst) && angle == o.angle &&
           centre.x == o.centre.x && centre.y == o.centre.y && flip == o.flip &&
           color.r == o.color.r && color.g == o.color.g && color.b == o.color.b &&
           color.a == o.color.a && blend == o.blend && clipped == o.clipped &&
           (!clipped || SDL_RectEquals(&clip, &o.clip));
}

ContentKey& ContentKey::add(std::string_view bytes) {
    for (const char c : bytes) {
        h_ ^= std::uint8_t(c);
        h_ *= 1099511628211ull;
    }
    // The length ends the part, so "ab" + "c" and "a" + "bc" differ.
    return add(std::uint64_t(bytes.size()));
}

ContentKey& ContentKey::add(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
        h_ ^= (v >> (8 * i)) & 0xFF;
        h_ *= 1099511628211ull;
    }
    return *this;
}

ContentKey& ContentKey::add(double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return add(bits);
}

void measure(DrawOp& op, const SDL_Rect& screen, bool opaqueTexture, bool cutToPixels) {
    if (op.kind == DrawOp::Kind::Copy && op.texture &&
        SDL_QueryTexture(op.texture, &op.textureFormat, &op.textureAccess, &op.textureW,
                         &op.textureH) != 0)
        op.textureW = op.textureH = 0;
    const SDL_FRect& d = op.dst;
    const bool turned = op.angle != 0;
    double x0 = d.x, y0 = d.y, x1 = d.x + d.w, y1 = d.y + d.h;
    if (turned) {
        // Whichever way it turns, it stays within the circle through its farthest corner.
        const double cx = d.x + op.centre.x, cy = d.y + op.centre.y;
        const double rx = std::max(std::fabs(x0 - cx), std::fabs(x1 - cx));
        const double ry = std::max(std::fabs(y0 - cy), std::fabs(y1 - cy));
        const double reach = std::hypot(rx, ry);
        x0 = cx - reach;
        y0 = cy - reach;
        x1 = cx + reach;
        y1 = cy + reach;
    }
    // Whole pixels are hit exactly; anything else may spill a pixel or two through filtering
    // and each renderer's rounding.
    const bool placed = cutToPixels && op.kind == DrawOp::Kind::Copy && !turned &&
                        op.flip == SDL_FLIP_NONE && op.textureW > 0 && d.w == float(op.textureW) &&
                        d.h == float(op.textureH);
    const bool exact = placed || (!turned && whole(d.x) && whole(d.y) && whole(d.w) && whole(d.h));
    const int margin = exact ? 0 : 2;
    const SDL_Rect reach =
        placed ? SDL_Rect{int(d.x), int(d.y), op.textureW, op.textureH}
               : SDL_Rect{int(std::floor(x0)) - margin, int(std::floor(y0)) - margin,
                          int(std::ceil(x1)) - int(std::floor(x0)) + 2 * margin,
                          int(std::ceil(y1)) - int(std::floor(y0)) + 2 * margin};
    SDL_Rect area = op.clipped ? intersect(screen, op.clip) : screen;
    op.bounds = intersect(reach, area);

    const bool solid =
        op.kind == DrawOp::Kind::Fill ? op.color.a == 255 : opaqueTexture && op.color.a == 255;
    const bool replaces = op.blend == SDL_BLENDMODE_NONE || op.blend == SDL_BLENDMODE_BLEND;
    op.cover = exact && solid && replaces ? intersect(reach, area) : SDL_Rect{0, 0, 0, 0};
}

std::vector<SDL_Rect> damage(const std::vector<DrawOp>& before, const std::vector<DrawOp>& now,
                             const SDL_Rect& screen) {
    std::vector<SDL_Rect> out;
    auto changed = [&](const DrawOp& op) {
        const SDL_Rect r = intersect(op.bounds, screen);
        if (r.w > 0 && r.h > 0) out.push_back(r);
    };
    const std::size_t n = before.size(), m = now.size();
    std::size_t i = 0, j = 0;
    while (i < n && j < m) {
        if (before[i].samePicture(now[j])) {
            ++i;
            ++j;
            continue;
        }
        std::size_t gone = 0, come = 0;  // ops skipped to the next match on either side
        for (std::size_t k = 1; k <= kLookAhead && !gone && i + k < n; ++k)
            if (before[i + k].samePicture(now[j])) gone = k;
        for (std::size_t k = 1; k <= kLookAhead && !come && j + k < m; ++k)
            if (before[i].samePicture(now[j + k])) come = k;
        if (gone && (!come || gone <= come)) {
            for (std::size_t k = 0; k < gone; ++k)
                changed(before[i + k]);
            i += gone;
        } else if (come) {
            for (std::size_t k = 0; k < come; ++k)
                changed(now[j + k]);
            j += come;
        } else {
            changed(before[i++]);
            changed(now[j++]);
        }
    }
    for (; i < n; ++i)
        changed(before[i]);
    for (; j < m; ++j)
        changed(now[j]);
    coalesce(out);
    return out;
}

void coalesce(std::vector<SDL_Rect>& rects) {
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t a = 0; a < rects.size(); ++a)
            for (std::size_t b = a + 1; b < rects.size(); ++b) {
                const SDL_Rect u = unite(rects[a], rects[b]);
                if (area(u) > area(rects[a]) + area(rects[b]) + kMergeSlack) continue;
                rects[a] = u;
                rects.erase(rects.begin() + long(b));
                merged = true;
                b = a;  // the grown rectangle may now swallow ones already passed
            }
    }
    while (rects.size() > kMaxRects) {
        std::size_t bestA = 0, bestB = 1;
        long least = -1;
        for (std::size_t a = 0; a < rects.size(); ++a)
            for (std::size_t b = a + 1; b < rects.size(); ++b) {
                const long waste =
                    area(unite(rects[a], rects[b])) - area(rects[a]) - area(rects[b]);
                if (least < 0 || waste < least) {
                    least = waste;
                    bestA = a;
                    bestB = b;
                }
            }
        rects[bestA] = unite(rects[bestA], rects[bestB]);
        rects.erase(rects.begin() + long(bestB));
    }
}

void execute(SDL_Renderer* r, const DrawOp& op) {
    if (op.kind == DrawOp::Kind::Fill) {
        SDL_SetRenderDrawBlendMode(r, op.blend);
        SDL_SetRenderDrawColor(r, op.color.r, op.color.g, op.color.b, op.color.a);
        SDL_RenderFillRectF(r, &op.dst);
        return;
    }
    if (!op.texture) return;
    SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
    SDL_SetTextureAlphaMod(op.texture, op.color.a);
    SDL_SetTextureBlendMode(op.texture, op.blend);
    SDL_RenderCopyExF(r, op.texture, nullptr, &op.dst, op.angle, &op.centre,
                      static_cast<SDL_RendererFlip>(op.flip));
}

void replay(SDL_Renderer* r, const std::vector<DrawOp>& ops, const std::vector<SDL_Rect>& rects,
            const OwnDraw& own) {
    std::vector<std::size_t> opaque;
    for (std::size_t i = 0; i < ops.size(); ++i)
        if (ops[i].cover.w > 0 && ops[i].cover.h > 0) opaque.push_back(i);
    std::vector<SDL_Rect> parts;
    for (const SDL_Rect& area : rects) {
        for (std::size_t i = 0; i < ops.size(); ++i) {
            const DrawOp& op = ops[i];
            SDL_Rect seen;
            if (!SDL_IntersectRect(&op.bounds, &area, &seen)) continue;
            bool hidden = false;
            for (auto k = opaque.rbegin(); k != opaque.rend() && *k > i && !hidden; ++k)
                hidden = contains(ops[*k].cover, seen);
            if (hidden) continue;
            const SDL_Rect clip = op.clipped ? intersect(area, op.clip) : area;
            if (clip.w <= 0 || clip.h <= 0) continue;
            parts.assign(1, clip);
            if (own && cutsExactly(op))
                for (auto k = opaque.rbegin(); k != opaque.rend() && *k > i; ++k)
                    cutOut(parts, ops[*k].cover);
            for (const SDL_Rect& part : parts) {
                if (own && own(op, part)) continue;
                SDL_RenderSetClipRect(r, &part);
                execute(r, op);
            }
        }
    }
    SDL_RenderSetClipRect(r, nullptr);
}

}  // namespace aircup::sdl
