#include "platform/sdl/sprite_blit.hpp"

#include <algorithm>
#include <cstring>

namespace aircup::sdl {

namespace {

// The blend SDL's software renderer uses between 32-bit pixels of the same colour layout where
// the processor has MMX: each byte times alpha over 256 plus the one under it times 255 - alpha
// over 256, the alpha byte taking the source's whole. Elsewhere SDL rounds differently, and
// there SDL blends every picture itself.
#if defined(__MMX__)
constexpr bool kSameBlendAsSdl = true;
#else
constexpr bool kSameBlendAsSdl = false;
#endif

Uint32 blend(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24, rest = 255 - a;
    auto lane = [&](int shift, Uint32 weight) {
        return (((s >> shift) & 0xFF) * weight >> 8) + (((d >> shift) & 0xFF) * rest >> 8);
    };
    return lane(24, 255) << 24 | lane(16, a) << 16 | lane(8, a) << 8 | lane(0, a);
}

bool sameLayout(Uint32 format) {
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

// Smaller pictures are not worth looking inside: what their middle saves in copying the ground
// under them is less than what more, smaller copies around it cost.
constexpr long kLeastInside = 120 * 120;

}  // namespace

SpriteBlitter::Runs& SpriteBlitter::runsOf(const DrawOp& op, const Uint32* pixels, int pitch, int w,
                                           int h, bool lazily) {
    const std::uint64_t key =
        ContentKey().add(op.content).add(std::uint64_t(w)).add(std::uint64_t(h)).value();
    auto [it, fresh] = runs_.try_emplace(key);
    Runs& made = it->second;
    made.used = true;
    if (fresh) made.since = frame_;
    // A picture shown for one frame only (a turning ball, new at every angle) costs less blended
    // pixel by pixel than looked through for runs first: they are found from its second frame.
    if (made.found || (lazily && made.since == frame_)) return made;
    made.found = true;
    made.row.reserve(std::size_t(h) + 1);
    for (int y = 0; y < h; ++y) {
        made.row.push_back(std::uint32_t(made.runs.size()));
        const Uint32* row = reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(pixels) +
                                                            std::ptrdiff_t(y) * pitch);
        for (int x = 0; x < w;) {
            const Uint32 a = row[x] >> 24;
            int end = x + 1;
            if (a == 0) {
                while (end < w && row[end] >> 24 == 0)
                    ++end;
            } else {
                const bool opaque = a == 255;
                while (end < w && row[end] >> 24 != 0 && (row[end] >> 24 == 255) == opaque)
                    ++end;
                made.runs.push_back({std::uint16_t(x), std::uint16_t(end - x), opaque});
            }
            x = end;
        }
    }
    made.row.push_back(std::uint32_t(made.runs.size()));
    return made;
}

SDL_Rect SpriteBlitter::largestOpaque(const Runs& runs, int w, int h) {
    // Row by row, how many rows each column has been opaque for down to this one; the widest
    // rectangle under each such skyline, by a stack of rising heights.
    std::vector<int> tall(std::size_t(w) + 1, 0);
    std::vector<int> rising;
    SDL_Rect best{0, 0, 0, 0};
    for (int y = 0; y < h; ++y) {
        int x = 0;
        for (std::uint32_t k = runs.row[y]; k < runs.row[y + 1]; ++k) {
            const Run& run = runs.runs[k];
            if (!run.opaque) continue;
            for (; x < run.x; ++x)
                tall[x] = 0;
            for (; x < run.x + run.n; ++x)
                ++tall[x];
        }
        for (; x < w; ++x)
            tall[x] = 0;
        rising.clear();
        for (int i = 0; i <= w; ++i) {
            while (!rising.empty() && tall[rising.back()] >= tall[i]) {
                const int height = tall[rising.back()];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                if (long(i - left) * height > long(best.w) * best.h)
                    best = {left, y - height + 1, i - left, height};
            }
            rising.push_back(i);
        }
    }
    return best;
}

bool SpriteBlitter::takes(SDL_Surface* out, const DrawOp& op, SDL_Rect* dst) {
    if (!out || !out->pixels || op.kind != DrawOp::Kind::Copy || !op.texture || op.angle != 0 ||
        op.flip != SDL_FLIP_NONE || op.color.r != 255 || op.color.g != 255 || op.color.b != 255 ||
        op.color.a != 255 || op.textureW <= 0 || op.textureW > 0xFFFF ||
        op.textureAccess != SDL_TEXTUREACCESS_STREAMING)
        return false;
    // A copy between equal formats is SDL's too: its rows, byte for byte.
    const bool copies = op.blend == SDL_BLENDMODE_NONE && op.textureFormat == out->format->format &&
                        out->format->BytesPerPixel == 4;
    const bool blends = op.blend == SDL_BLENDMODE_BLEND && kSameBlendAsSdl && SDL_HasMMX() &&
                        sameLayout(out->format->format) &&
                        op.textureFormat == SDL_PIXELFORMAT_ARGB8888;
    if (!copies && !blends) return false;
    // Where SDL's software renderer puts a copy: its place and size cut to whole pixels toward
    // zero, unstretched only when the size is the texture's.
    *dst = {int(op.dst.x), int(op.dst.y), int(op.dst.w), int(op.dst.h)};
    return dst->w == op.textureW && dst->h == op.textureH;
}

SDL_Rect SpriteBlitter::opaqueInside(SDL_Surface* out, const DrawOp& op) {
    SDL_Rect dst{};
    if (!takes(out, op, &dst) || op.blend != SDL_BLENDMODE_BLEND ||
        long(dst.w) * dst.h < kLeastInside)
        return {0, 0, 0, 0};
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(op.texture, nullptr, &locked, &pitch) != 0) return {0, 0, 0, 0};
    Runs& runs = runsOf(op, static_cast<const Uint32*>(locked), pitch, dst.w, dst.h);
    SDL_UnlockTexture(op.texture);
    if (runs.inside.h < 0) runs.inside = largestOpaque(runs, dst.w, dst.h);
    if (runs.inside.w <= 0) return {0, 0, 0, 0};
    return {dst.x + runs.inside.x, dst.y + runs.inside.y, runs.inside.w, runs.inside.h};
}

bool SpriteBlitter::draw(SDL_Renderer* renderer, SDL_Surface* out, const DrawOp& op,
                         const SDL_Rect& clip) {
    SDL_Rect dst{};
    if (!takes(out, op, &dst)) return false;
    const int w = dst.w, h = dst.h;
    const SDL_Rect surface{0, 0, out->w, out->h};
    SDL_Rect within{}, area{};
    if (!SDL_IntersectRect(&clip, &surface, &within) || !SDL_IntersectRect(&dst, &within, &area))
        return true;

    void* locked = nullptr;
    int pitch = 0;
    // Locking draws what SDL still has queued that reads the texture; the flush draws the rest,
    // which lies under this picture.
    SDL_RenderFlush(renderer);
    if (SDL_LockTexture(op.texture, nullptr, &locked, &pitch) != 0) return false;
    const bool copies = op.blend == SDL_BLENDMODE_NONE;
    static const Runs none;
    const Runs& runs =
        copies ? none : runsOf(op, static_cast<const Uint32*>(locked), pitch, w, h, true);
    if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) {
        SDL_UnlockTexture(op.texture);
        return false;
    }
    const int left = area.x - dst.x, right = left + area.w;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const int sy = y - dst.y;
        const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(locked) +
                                                           std::ptrdiff_t(sy) * pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                             std::ptrdiff_t(y) * out->pitch) +
                   dst.x;
        if (copies) {
            std::memcpy(to + left, from + left, std::size_t(right - left) * sizeof(Uint32));
            continue;
        }
        if (!runs.found) {
            for (int x = left; x < right; ++x) {
                const Uint32 a = from[x] >> 24;
                if (a == 255)
                    to[x] = from[x];
                else if (a != 0)
                    to[x] = blend(from[x], to[x]);
            }
            continue;
        }
        for (std::uint32_t k = runs.row[sy]; k < runs.row[sy + 1]; ++k) {
            const Run& run = runs.runs[k];
            const int a = std::max(left, int(run.x)), b = std::min(right, run.x + run.n);
            if (a >= b) continue;
            if (run.opaque) {
                std::memcpy(to + a, from + a, std::size_t(b - a) * sizeof(Uint32));
                continue;
            }
            for (int x = a; x < b; ++x)
                to[x] = blend(from[x], to[x]);
        }
    }
    if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
    SDL_UnlockTexture(op.texture);
    return true;
}

}  // namespace aircup::sdl
