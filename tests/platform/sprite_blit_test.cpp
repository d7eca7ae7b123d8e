#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdl/draw_list.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/sprite_blit.hpp"

namespace aircup::testing {
namespace {

using sdl::DrawOp;

constexpr int kW = 64, kH = 48, kSprite = 24;

// A software renderer on a surface of `format` whose every pixel differs, alpha byte included.
struct Output {
    explicit Output(Uint32 format)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format)),
          renderer(SDL_CreateSoftwareRenderer(surface.get())) {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                pixel(x, y) = Uint32(x * 4) << 24 | Uint32(x * 3 + y) << 16 |
                              Uint32(255 - y * 5) << 8 | Uint32(x * y & 0xFF);
    }
    Uint32& pixel(int x, int y) {
        return static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
    sdl::Surface surface;
    sdl::RendererHandle renderer;
};

// A round picture: opaque inside, every alpha from 1 to 254 in a ring, clear outside, with
// colours that change from pixel to pixel.
sdl::Texture sprite(SDL_Renderer* r, Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
    sdl::Texture t(SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STREAMING, kSprite, kSprite));
    void* pixels = nullptr;
    int pitch = 0;
    if (!t || SDL_LockTexture(t.get(), nullptr, &pixels, &pitch) != 0) return nullptr;
    int ring = 0;  // the ring's pixels so far: about 300, so each alpha comes at least once
    for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x) {
            const double dx = x - 11.5, dy = y - 11.5, d = dx * dx + dy * dy;
            const int a = d < 49 ? 255 : d > 144 ? 0 : 1 + ring++ % 254;
            static_cast<Uint32*>(pixels)[y * pitch / 4 + x] =
                Uint32(a) << 24 | Uint32(x * 10) << 16 | Uint32(y * 10) << 8 | Uint32(x + y);
        }
    SDL_UnlockTexture(t.get());
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    return t;
}

// The picture blended or copied by the game itself is SDL's, pixel for pixel and byte for byte,
// wherever it lands: partly off any edge, at fractions of a pixel (cut toward zero, as SDL
// does), clipped.
TEST(SpriteBlit, BlendsAndCopiesExactlyAsSdlDoes) {
    if (!SDL_HasMMX()) GTEST_SKIP() << "the game blends itself only where SDL uses MMX";
    struct Case {
        const char* name;
        SDL_FRect dst;
        SDL_Rect clip;
    };
    const std::vector<Case> cases = {
        {"whole, inside", {10, 8, kSprite, kSprite}, {0, 0, kW, kH}},
        {"at fractions", {20.7f, 3.4f, kSprite, kSprite}, {0, 0, kW, kH}},
        {"off the top left, negative fractions", {-9.6f, -5.5f, kSprite, kSprite}, {0, 0, kW, kH}},
        {"off the bottom right", {50, 37, kSprite, kSprite}, {0, 0, kW, kH}},
        {"clipped to a band", {12, 12, kSprite, kSprite}, {16, 14, 9, 30}},
        {"clipped away", {12, 12, kSprite, kSprite}, {40, 0, 10, 10}},
    };
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
        for (const SDL_BlendMode blend : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE})
            for (const Case& c : cases) {
                const bool copied = blend == SDL_BLENDMODE_NONE;
                const std::string name = std::string(c.name) + (copied ? ", copied" : ", blended") +
                                         " on " + SDL_GetPixelFormatName(format);
                Output ours(format), sdls(format);
                ASSERT_TRUE(ours.renderer && sdls.renderer) << SDL_GetError();
                // A copy is taken only from a picture in the output's own format.
                const Uint32 own = copied ? format : Uint32(SDL_PIXELFORMAT_ARGB8888);
                sdl::Texture a = sprite(ours.renderer.get(), own),
                             b = sprite(sdls.renderer.get(), own);
                ASSERT_TRUE(a && b) << SDL_GetError();
                DrawOp op;
                op.kind = DrawOp::Kind::Copy;
                op.content = 42;
                op.dst = c.dst;
                op.blend = blend;
                sdl::SpriteBlitter blitter;
                // In three frames: pixel by pixel when new, then by the runs found in its second
                // frame, then by the runs kept from it.
                for (int pass = 0; pass < 3; ++pass) {
                    op.texture = a.get();
                    sdl::measure(op, {0, 0, kW, kH}, false, true);
                    EXPECT_TRUE(blitter.draw(ours.renderer.get(), ours.surface.get(), op, c.clip))
                        << name;
                    blitter.endFrame();
                    op.texture = b.get();
                    SDL_RenderSetClipRect(sdls.renderer.get(), &c.clip);
                    sdl::execute(sdls.renderer.get(), op);
                    SDL_RenderFlush(sdls.renderer.get());
                    // After each: a later blend over a nearly opaque pixel would hide a fault.
                    int differing = 0;
                    for (int y = 0; y < kH; ++y)
                        for (int x = 0; x < kW; ++x)
                            differing += ours.pixel(x, y) != sdls.pixel(x, y);
                    EXPECT_EQ(differing, 0) << name << ", frame " << pass;
                }
            }
}

// What a picture's opaque middle hides is left undrawn, and the picture is the same as with
// everything drawn: ground, a picture under it and one over it, whole and in damaged parts.
TEST(SpriteBlit, WhatTheOpaqueMiddleHidesIsLeftUndrawn) {
    if (!SDL_HasMMX()) GTEST_SKIP() << "the game blends itself only where SDL uses MMX";
    constexpr int kBig = 130;
    auto disc = [](SDL_Renderer* r, int size, int shade) {
        sdl::Texture t(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         size, size));
        void* pixels = nullptr;
        int pitch = 0;
        if (!t || SDL_LockTexture(t.get(), nullptr, &pixels, &pitch) != 0) return t;
        const double c = size / 2.0 - 0.5, rim = size / 2.0 - 0.5;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const double d = std::hypot(x - c, y - c);
                const int a = d < rim - 4 ? 255 : d > rim ? 0 : int(255 * (rim - d) / 4);
                static_cast<Uint32*>(pixels)[y * pitch / 4 + x] =
                    Uint32(a) << 24 | Uint32(shade) << 16 | Uint32(x & 0xFF) << 8 | Uint32(y);
            }
        SDL_UnlockTexture(t.get());
        return t;
    };
    struct Scene {
        Output out{SDL_PIXELFORMAT_RGB888};
        sdl::Texture under, big, over;
    };
    Scene ours, sdls;
    for (Scene* s : {&ours, &sdls}) {
        s->under = disc(s->out.renderer.get(), 40, 90);
        s->big = disc(s->out.renderer.get(), kBig, 200);
        s->over = disc(s->out.renderer.get(), 20, 30);
        ASSERT_TRUE(s->under && s->big && s->over) << SDL_GetError();
    }
    const SDL_Rect screen{0, 0, kW, kH};
    sdl::SpriteBlitter blitter;
    auto ops = [&](Scene& s, bool looked) {
        std::vector<DrawOp> list(4);
        list[0].dst = {0, 0, kW, kH};
        list[0].color = {10, 120, 60, 255};
        list[0].blend = SDL_BLENDMODE_NONE;
        const std::pair<SDL_Texture*, SDL_FRect> copies[] = {
            {s.under.get(), {5, 4, 40, 40}},
            {s.big.get(), {-52.6f, -48.3f, kBig, kBig}},
            {s.over.get(), {8, 6, 20, 20}},
        };
        for (int i = 0; i < 3; ++i) {
            DrawOp& op = list[std::size_t(i) + 1];
            op.kind = DrawOp::Kind::Copy;
            op.texture = copies[i].first;
            op.content = std::uint64_t(i) + 1;
            op.dst = copies[i].second;
        }
        for (DrawOp& op : list) {
            sdl::measure(op, screen, false, true);
            if (looked && op.cover.w <= 0) {
                const SDL_Rect inside = blitter.opaqueInside(s.out.surface.get(), op);
                if (!SDL_IntersectRect(&inside, &op.bounds, &op.cover)) op.cover = {};
            }
        }
        return list;
    };
    const std::vector<DrawOp> looked = ops(ours, true), plain = ops(sdls, false);
    ASSERT_GT(looked[2].cover.w, 0) << "the large disc has an opaque middle";
    EXPECT_EQ(looked[1].cover.w, 0) << "a small picture is not looked into";
    for (const std::vector<SDL_Rect>& rects :
         {std::vector<SDL_Rect>{screen}, std::vector<SDL_Rect>{{3, 2, 30, 20}, {20, 10, 40, 30}}}) {
        sdl::replay(
            ours.out.renderer.get(), looked, rects, [&](const DrawOp& op, const SDL_Rect& clip) {
                return blitter.draw(ours.out.renderer.get(), ours.out.surface.get(), op, clip);
            });
        sdl::replay(sdls.out.renderer.get(), plain, rects);
        SDL_RenderFlush(ours.out.renderer.get());
        SDL_RenderFlush(sdls.out.renderer.get());
        int differing = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                differing += (ours.out.pixel(x, y) & 0xFFFFFF) != (sdls.out.pixel(x, y) & 0xFFFFFF);
        EXPECT_EQ(differing, 0) << rects.size() << " rectangles";
    }
}

// What SDL would draw otherwise (a tint, a fade, a stretch, a turn) is left to SDL.
TEST(SpriteBlit, LeavesToSdlWhatItWouldDrawOtherwise) {
    Output out(SDL_PIXELFORMAT_ARGB8888);
    sdl::Texture t = sprite(out.renderer.get());
    ASSERT_TRUE(t) << SDL_GetError();
    DrawOp plain;
    plain.kind = DrawOp::Kind::Copy;
    plain.texture = t.get();
    plain.dst = {4, 4, kSprite, kSprite};
    plain.blend = SDL_BLENDMODE_BLEND;
    std::vector<DrawOp> others(6, plain);
    others[0].color = {255, 200, 255, 255};
    others[1].color.a = 128;
    others[2].dst.w = kSprite * 2;
    others[3].angle = 30;
    others[4].blend = SDL_BLENDMODE_ADD;
    // Copied unblended from another format: SDL converts each pixel.
    sdl::Texture other = sprite(out.renderer.get(), SDL_PIXELFORMAT_ABGR8888);
    ASSERT_TRUE(other) << SDL_GetError();
    others[5].texture = other.get();
    others[5].blend = SDL_BLENDMODE_NONE;
    sdl::SpriteBlitter blitter;
    for (DrawOp& op : others) {
        sdl::measure(op, {0, 0, kW, kH}, false, true);
        EXPECT_FALSE(blitter.draw(out.renderer.get(), out.surface.get(), op, {0, 0, kW, kH}));
    }
    sdl::measure(plain, {0, 0, kW, kH}, false, true);
    EXPECT_TRUE(blitter.draw(out.renderer.get(), out.surface.get(), plain, {0, 0, kW, kH}))
        << "the same picture untinted, unfaded, unstretched and unturned";
}

}  // namespace
}  // namespace aircup::testing
