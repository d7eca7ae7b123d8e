#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdl/retired.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/turn_cache.hpp"

namespace aircup::testing {
namespace {

constexpr int kSide = 40;

// A ball: a disc with a soft rim and a pattern that shows every turn, clear around it. With
// `speck`, one faint texel in a corner puts something within reach of the whole square.
sdl::Texture ball(SDL_Renderer* r, bool speck) {
    sdl::Texture t(
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kSide, kSide));
    void* pixels = nullptr;
    int pitch = 0;
    if (!t || SDL_LockTexture(t.get(), nullptr, &pixels, &pitch) != 0) return nullptr;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const double d = std::hypot(x - 19.5, y - 19.5);
            const int a = d < 13 ? 255 : d > 15 ? 0 : int(255 * (15 - d) / 2);
            static_cast<Uint32*>(pixels)[y * pitch / 4 + x] =
                Uint32(a) << 24 | Uint32(x * 6) << 16 | Uint32(y * 6) << 8 | Uint32((x ^ y) * 8);
        }
    if (speck) static_cast<Uint32*>(pixels)[0] = 0x01FFFFFF;
    SDL_UnlockTexture(t.get());
    return t;
}

struct Pixels {
    SDL_Rect at{};
    std::vector<Uint32> texels;
    Uint32 operator()(int x, int y) const {
        return texels[std::size_t((y - at.y) * at.w + (x - at.x))];
    }
};

Pixels read(const sdl::TurnCache::Turned& turned) {
    Pixels p{turned.at, std::vector<Uint32>(std::size_t(turned.at.w) * turned.at.h)};
    void* pixels = nullptr;
    int pitch = 0;
    if (!turned.texture || SDL_LockTexture(turned.texture, nullptr, &pixels, &pitch) != 0)
        return {};
    for (int y = 0; y < p.at.h; ++y)
        for (int x = 0; x < p.at.w; ++x)
            p.texels[std::size_t(y * p.at.w + x)] = static_cast<Uint32*>(pixels)[y * pitch / 4 + x];
    SDL_UnlockTexture(turned.texture);
    return p;
}

// A turned ball keeps to the square around its disc, not the larger one its whole picture
// spans when turned, and every pixel in it is the one the larger square would have: nothing is
// cut off and nothing samples differently, at any angle, fraction, stretch or mirroring. A
// spare texture filled again over frames holds the same as a new one.
TEST(TurnCache, ATurnedBallKeepsToItsDiscAndIsTheSameThere) {
    sdl::Surface surface(SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_RGB888));
    sdl::RendererHandle renderer(SDL_CreateSoftwareRenderer(surface.get()));
    ASSERT_TRUE(renderer) << SDL_GetError();
    sdl::Texture plain = ball(renderer.get(), false), specked = ball(renderer.get(), true);
    ASSERT_TRUE(plain && specked) << SDL_GetError();
    sdl::Retired retired([](SDL_Texture*) { return false; });
    sdl::TurnCache cache(renderer.get(), retired);
    int smaller = 0, turns = 0;
    for (const double angle : {0.0, 17.0, 45.0, 90.0, 133.3, 200.0, 301.7})
        for (const SDL_FPoint at : {SDL_FPoint{10, 20}, SDL_FPoint{10.3f, 20.7f}})
            for (const SDL_FPoint scale : {SDL_FPoint{1, 1}, SDL_FPoint{1.2f, 0.8f}})
                for (const int flip : {int(SDL_FLIP_NONE), int(SDL_FLIP_HORIZONTAL)}) {
                    const std::string name =
                        "at " + std::to_string(angle) + " degrees, " + std::to_string(at.x) +
                        " scaled " + std::to_string(scale.x) + " flip " + std::to_string(flip);
                    const SDL_FRect dst{at.x, at.y, kSide * scale.x, kSide * scale.y};
                    const SDL_FPoint centre{dst.w / 2, dst.h / 2};
                    const Pixels disc =
                        read(cache.turned(plain.get(), 1, dst, angle, centre, flip));
                    const Pixels whole =
                        read(cache.turned(specked.get(), 2, dst, angle, centre, flip));
                    // Three frames on, the disc's texture of this frame is a spare.
                    for (int frame = 0; frame < 3; ++frame)
                        cache.endFrame();
                    ASSERT_GT(disc.at.w, 0) << name;
                    ASSERT_TRUE(SDL_HasIntersection(&disc.at, &whole.at)) << name;
                    SDL_Rect inside{};
                    SDL_IntersectRect(&disc.at, &whole.at, &inside);
                    EXPECT_TRUE(SDL_RectEquals(&inside, &disc.at)) << name;
                    ++turns;
                    smaller += disc.at.w * disc.at.h < whole.at.w * whole.at.h;
                    int differing = 0, edge = 0;
                    for (int y = disc.at.y; y < disc.at.y + disc.at.h; ++y)
                        for (int x = disc.at.x; x < disc.at.x + disc.at.w; ++x) {
                            differing += disc(x, y) != whole(x, y);
                            const bool rim = x == disc.at.x || y == disc.at.y ||
                                             x == disc.at.x + disc.at.w - 1 ||
                                             y == disc.at.y + disc.at.h - 1;
                            edge += rim && disc(x, y) >> 24 != 0;
                        }
                    EXPECT_EQ(differing, 0) << name;
                    EXPECT_EQ(edge, 0) << name << ": the disc is cut off";
                }
    EXPECT_GT(smaller, turns / 2) << "the disc's square is smaller at most turns";
}

}  // namespace
}  // namespace aircup::testing
