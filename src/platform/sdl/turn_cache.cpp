#include "platform/sdl/turn_cache.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/sdl/draw_list.hpp"

namespace aircup::sdl {

namespace {

// Beyond these a picture is stretched too far for one bilinear sample per pixel; SDL stretches
// it first.
constexpr double kLeastScale = 0.5, kMostScale = 2.0;
// No turned picture is larger than this on a side.
constexpr int kLargestSide = 4096;
// Spare textures kept, of whatever sizes.
constexpr std::size_t kMostSpare = 6;

struct Source {
    const Uint8* pixels;
    int pitch, w, h;
    Uint32 at(int x, int y) const {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        return reinterpret_cast<const Uint32*>(pixels + y * pitch)[x];
    }
};

// a + (b - a) * f / 256 for all four bytes at once, f from 0 to 256.
Uint32 lerp(Uint32 a, Uint32 b, Uint32 f) {
    const Uint32 g = 256 - f;
    const Uint32 rb = ((a & 0xFF00FF) * g + (b & 0xFF00FF) * f) >> 8 & 0xFF00FF;
    const Uint32 ag = (((a >> 8) & 0xFF00FF) * g + ((b >> 8) & 0xFF00FF) * f) & 0xFF00FF00;
    return rb | ag;
}

Uint32 premultiplied(Uint32 t) {
    const Uint32 a = t >> 24;
    if (a == 255) return t;
    auto times = [a](Uint32 c) { return (c * a + 127) / 255; };
    return a << 24 | times((t >> 16) & 0xFF) << 16 | times((t >> 8) & 0xFF) << 8 | times(t & 0xFF);
}

Uint32 straight(Uint32 t) {
    const Uint32 a = t >> 24;
    if (a == 255 || a == 0) return a ? t : 0;
    auto over = [a](Uint32 c) { return std::min<Uint32>(255, (c * 255 + a / 2) / a); };
    return a << 24 | over((t >> 16) & 0xFF) << 16 | over((t >> 8) & 0xFF) << 8 | over(t & 0xFF);
}

// The steps i of [0, n) at which v + i * step lies in [lo, hi), as [first, last).
std::pair<int, int> within(std::int64_t v, std::int64_t step, std::int64_t lo, std::int64_t hi,
                           int n) {
    if (step == 0) return v >= lo && v < hi ? std::pair{0, n} : std::pair{0, 0};
    const double a = double(lo - v) / double(step), b = double(hi - v) / double(step);
    const double first = step > 0 ? std::ceil(a) : std::floor(b) + 1;
    const double last = step > 0 ? std::ceil(b) : std::floor(a) + 1;
    const int f = int(std::clamp(first, 0.0, double(n))), l = int(std::clamp(last, 0.0, double(n)));
    return {f, std::max(f, l)};
}

// The source at a point given in 16.16 fixed point, texel centres at whole numbers. Where some
// of the four texels are not opaque, they are mixed by their alpha, so the transparent texels
// around a picture do not darken its edge.
Uint32 sample(const Source& s, std::int32_t x, std::int32_t y) {
    const int x0 = x >> 16, y0 = y >> 16;
    if (x0 < -1 || y0 < -1 || x0 >= s.w || y0 >= s.h) return 0;
    const Uint32 fx = (Uint32(x) >> 8) & 0xFF, fy = (Uint32(y) >> 8) & 0xFF;
    Uint32 t00, t10, t01, t11;
    if (x0 >= 0 && y0 >= 0 && x0 + 1 < s.w && y0 + 1 < s.h) {
        const auto* top = reinterpret_cast<const Uint32*>(s.pixels + y0 * s.pitch) + x0;
        const auto* bottom = reinterpret_cast<const Uint32*>(s.pixels + (y0 + 1) * s.pitch) + x0;
        t00 = top[0];
        t10 = top[1];
        t01 = bottom[0];
        t11 = bottom[1];
    } else {
        t00 = s.at(x0, y0);
        t10 = s.at(x0 + 1, y0);
        t01 = s.at(x0, y0 + 1);
        t11 = s.at(x0 + 1, y0 + 1);
    }
    if ((t00 | t10 | t01 | t11) >> 24 == 0) return 0;
    if ((t00 & t10 & t01 & t11) >> 24 == 255)
        return lerp(lerp(t00, t10, fx), lerp(t01, t11, fx), fy);
    t00 = premultiplied(t00);
    t10 = premultiplied(t10);
    t01 = premultiplied(t01);
    t11 = premultiplied(t11);
    return straight(lerp(lerp(t00, t10, fx), lerp(t01, t11, fx), fy));
}

// The steps i of [0, n) at which the point (x + i * dx, y + i * dy), 16.16 fixed point, comes
// within `r` of (cx, cy), as [first, last), a step wider each way than the exact answer.
std::pair<int, int> near(std::int32_t x, std::int32_t y, std::int32_t dx, std::int32_t dy,
                         double cx, double cy, double r, int n) {
    const double ax = x / 65536.0 - cx, ay = y / 65536.0 - cy, bx = dx / 65536.0, by = dy / 65536.0;
    const double a = bx * bx + by * by, b = 2 * (ax * bx + ay * by), c = ax * ax + ay * ay - r * r;
    if (a == 0) return c <= 0 ? std::pair{0, n} : std::pair{0, 0};
    const double d = b * b - 4 * a * c;
    if (d < 0) return {0, 0};
    const double root = std::sqrt(d);
    const double first = std::floor((-b - root) / (2 * a)) - 1;
    const double last = std::ceil((-b + root) / (2 * a)) + 2;
    const int f = int(std::clamp(first, 0.0, double(n))), l = int(std::clamp(last, 0.0, double(n)));
    return {f, std::max(f, l)};
}

}  // namespace

void TurnCache::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
            continue;
        }
        // Not drawn by the frame now on show, so by none: its texture may be filled again.
        spare_.push_back({std::move(it->second.texture), it->second.at.w, it->second.at.h});
        it = entries_.erase(it);
    }
    // The newest are kept: a turn's size changes with its angle and comes back with it.
    if (spare_.size() > kMostSpare) spare_.erase(spare_.begin(), spare_.end() - long(kMostSpare));
    keepUsed(reaches_);
}

Texture TurnCache::texture(int w, int h) {
    for (auto it = spare_.begin(); it != spare_.end(); ++it)
        if (it->w == w && it->h == h) {
            Texture t = std::move(it->texture);
            spare_.erase(it);
            return t;
        }
    Texture t(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h));
    if (t) SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    return t;
}

double TurnCache::reach(std::uint64_t content, const Uint8* pixels, int pitch, int w, int h) {
    auto it = reaches_.find(content);
    if (it == reaches_.end()) {
        // The farthest texel that is not clear, from the picture's middle, in texels.
        const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
        double far = -1;
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(pixels + std::ptrdiff_t(y) * pitch);
            for (int x = 0; x < w; ++x)
                if (row[x] >> 24) far = std::max(far, std::hypot(x - cx, y - cy));
        }
        it = reaches_.emplace(content, Reach{far, true}).first;
    }
    it->second.used = true;
    return it->second.texels;
}

TurnCache::Turned TurnCache::turned(SDL_Texture* source, std::uint64_t content,
                                    const SDL_FRect& dst, double angle, SDL_FPoint centre,
                                    int flip) {
    Uint32 format = 0;
    int access = 0, sw = 0, sh = 0;
    if (!source || SDL_QueryTexture(source, &format, &access, &sw, &sh) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING || sw <= 0 ||
        sh <= 0 || dst.w <= 0 || dst.h <= 0)
        return {};
    const double scaleX = dst.w / sw, scaleY = dst.h / sh;
    if (scaleX < kLeastScale || scaleX > kMostScale || scaleY < kLeastScale || scaleY > kMostScale)
        return {};

    // Where the picture lands depends on the position's fractions only; whole pixels move it.
    const double baseX = std::floor(dst.x), baseY = std::floor(dst.y);
    const double left = dst.x - baseX, top = dst.y - baseY;
    const std::uint64_t key = ContentKey()
                                  .add(content)
                                  .add(angle)
                                  .add(left)
                                  .add(top)
                                  .add(double(dst.w))
                                  .add(double(dst.h))
                                  .add(double(centre.x))
                                  .add(double(centre.y))
                                  .add(std::uint64_t(flip))
                                  .value();
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        const double turn = angle * M_PI / 180, c = std::cos(turn), s = std::sin(turn);
        const double cx = left + centre.x, cy = top + centre.y;
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (const auto& [ux, uy] :
             {std::pair{left, top}, std::pair{left + dst.w, top}, std::pair{left, top + dst.h},
              std::pair{left + dst.w, top + dst.h}}) {
            const double vx = cx + c * (ux - cx) - s * (uy - cy);
            const double vy = cy + s * (ux - cx) + c * (uy - cy);
            x0 = std::min(x0, vx);
            y0 = std::min(y0, vy);
            x1 = std::max(x1, vx);
            y1 = std::max(y1, vy);
        }
        // The square the turned picture spans: each row is walked from its left edge.
        const SDL_Rect full{int(std::floor(x0)), int(std::floor(y0)),
                            int(std::ceil(x1)) - int(std::floor(x0)),
                            int(std::ceil(y1)) - int(std::floor(y0))};
        if (full.w <= 0 || full.h <= 0 || full.w > kLargestSide || full.h > kLargestSide) return {};
        void* in = nullptr;
        int inPitch = 0;
        if (SDL_LockTexture(source, nullptr, &in, &inPitch) != 0) return {};
        const Source src{static_cast<const Uint8*>(in), inPitch, sw, sh};
        // A sample point farther than this from the picture's middle has only clear texels
        // around it (each of the four lies within the square root of 2 of the point), so the
        // row is sampled only where it passes nearer: a ball's corners are not sampled.
        const double far = reach(content, src.pixels, inPitch, sw, sh);
        const double reachable = far < 0 ? -1 : far + 1.5;
        const double midX = (sw - 1) / 2.0, midY = (sh - 1) / 2.0;
        const bool mirrorX = flip & SDL_FLIP_HORIZONTAL, mirrorY = flip & SDL_FLIP_VERTICAL;
        // Each pixel's centre turned back onto the unturned picture, in texels: a step along a
        // row moves it by a fixed amount, so the row is walked in fixed point.
        const double kx = (mirrorX ? -1 : 1) / scaleX, ky = (mirrorY ? -1 : 1) / scaleY;
        const double ox = mirrorX ? dst.w / scaleX : 0, oy = mirrorY ? dst.h / scaleY : 0;
        // Only the pixels within reach of the middle can show anything: a ball's picture is
        // the square around its disc, which turned spans up to half as much again, so the
        // texture (and every rectangle the ball changes) keeps to the disc's square.
        SDL_Rect at = full;
        if (far >= 0) {
            const double mx = left + (midX + 0.5 - ox) / kx, my = top + (midY + 0.5 - oy) / ky;
            const double px = cx + c * (mx - cx) - s * (my - cy);
            const double py = cy + s * (mx - cx) + c * (my - cy);
            const double r = reachable * std::max(scaleX, scaleY);
            const int l = int(std::floor(px - r)) - 1, t = int(std::floor(py - r)) - 1;
            const SDL_Rect disc{l, t, int(std::ceil(px + r)) + 1 - l,
                                int(std::ceil(py + r)) + 1 - t};
            if (!SDL_IntersectRect(&full, &disc, &at)) at = {full.x, full.y, 1, 1};
        }
        Texture t = texture(at.w, at.h);
        void* out = nullptr;
        int outPitch = 0;
        if (!t || SDL_LockTexture(t.get(), nullptr, &out, &outPitch) != 0) {
            SDL_UnlockTexture(source);
            return {};
        }
        auto fixed = [](double v) { return std::int32_t(std::lround(v * 65536)); };
        const std::int32_t stepX = fixed(c * kx), stepY = fixed(-s * ky);
        const int skip = at.x - full.x;  // the row's pixels left of the texture
        for (int j = 0; j < at.h; ++j) {
            // Every pixel of the texture is written, so a spare one needs no clearing first.
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out) + j * outPitch);
            const double px = full.x + 0.5, py = at.y + j + 0.5;
            const double ux = cx + c * (px - cx) + s * (py - cy) - left;
            const double uy = cy - s * (px - cx) + c * (py - cy) - top;
            std::int32_t sx = fixed(ox + ux * kx - 0.5), sy = fixed(oy + uy * ky - 0.5);
            // Only where a texel can reach; the rest of the row stays clear.
            const auto [fromX, toX] = within(sx, stepX, -65536, std::int64_t(sw) << 16, full.w);
            const auto [fromY, toY] = within(sy, stepY, -65536, std::int64_t(sh) << 16, full.w);
            const auto [fromNear, toNear] =
                reachable < 0 ? std::pair{0, 0}
                              : near(sx, sy, stepX, stepY, midX, midY, reachable, full.w);
            const int from = std::max({fromX, fromY, fromNear, skip});
            const int to = std::max(from, std::min({toX, toY, toNear, skip + at.w}));
            std::fill(row, row + (from - skip), 0u);
            std::fill(row + (to - skip), row + at.w, 0u);
            sx += stepX * from;
            sy += stepY * from;
            for (int i = from; i < to; ++i, sx += stepX, sy += stepY)
                row[i - skip] = sample(src, sx, sy);
        }
        SDL_UnlockTexture(t.get());
        SDL_UnlockTexture(source);
        it = entries_.emplace(key, Entry{std::move(t), at, true}).first;
    }
    it->second.used = true;
    const SDL_Rect& at = it->second.at;
    return {it->second.texture.get(), key, {int(baseX) + at.x, int(baseY) + at.y, at.w, at.h}};
}

}  // namespace aircup::sdl
