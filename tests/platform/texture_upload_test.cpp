/*
 * Uploads small images through sdl::uploadImage and compares the resulting texels with exact
 * 32-bit values. Uploaded does the whole path in its constructor: a software renderer over a
 * surface, the upload, then a lock that exposes the texels. The tests must see that pixels is not
 * null before they call at().
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>

#include "engine/pixmap.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/texture_upload.hpp"

namespace aircup::testing {
namespace {

// What an uploaded image's texture holds, pixel by pixel, as 0xAARRGGBB.
struct Uploaded {
    explicit Uploaded(const Pixmap& image) {
        target.reset(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer.reset(SDL_CreateSoftwareRenderer(target.get()));
        texture = sdl::uploadImage(renderer.get(), image, &opaque);
        // If the upload or the lock fails, pixels stays null, which the tests assert on first.
        if (texture) SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch);
    }
    std::uint32_t at(int x, int y) const {
        // The pitch is in bytes and a texel takes four, so rows are stepped by pitch / 4, which
        // may exceed the image's width.
        return static_cast<const std::uint32_t*>(pixels)[y * (pitch / 4) + x];
    }
    // Members are destroyed in reverse order, so the texture goes before its renderer, and the
    // renderer before the surface it draws into.
    sdl::Surface target;
    sdl::RendererHandle renderer;
    sdl::Texture texture;
    bool opaque = false;
    void* pixels = nullptr;
    int pitch = 0;
};

// A transparent field with a red pixel at (1, 1), a half-shown blue one at (6, 1) on the
// right edge's neighbour, and a green one in the bottom-left corner.
Pixmap field() {
    Pixmap p(7, 6);
    p.set(1, 1, Color::hex(0xFF0000));
    p.set(6, 1, Color{0, 0, 255, 128});
    p.set(0, 5, Color::hex(0x00FF00));
    return p;
}

TEST(TextureUpload, TransparentPixelsTakeTheMeanOfTheShownOnesAboutThemAndNoneElse) {
    Uploaded u(field());
    ASSERT_TRUE(u.pixels) << SDL_GetError();
    EXPECT_FALSE(u.opaque);
    struct Case {
        int x, y;
        std::uint32_t expected;
        const char* why;
    };
    const Case cases[] = {
        {1, 1, 0xFFFF0000u, "a shown pixel keeps its colour and alpha"},
        {6, 1, 0x800000FFu, "half shown, kept as it is"},
        {0, 0, 0x00FF0000u, "a corner beside one shown pixel takes its colour, alpha 0"},
        {2, 2, 0x00FF0000u, "diagonally beside it"},
        {5, 2, 0x000000FFu, "beside the half-shown one, its colour unweighted"},
        {3, 1, 0u, "two columns away: nothing about it, transparent black"},
        {1, 3, 0u, "two rows away"},
        {1, 4, 0x0000FF00u, "above the corner's green, the image's last rows"},
        {1, 5, 0x0000FF00u, "in the last row"},
        {3, 3, 0u, "in the middle of nothing"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(u.at(c.x, c.y), c.expected) << c.why << " at " << c.x << "," << c.y;
}

TEST(TextureUpload, NeighboursOfTwoColoursMixAndAWhollyShownImageIsOpaque) {
    Pixmap two(3, 1);
    two.set(0, 0, Color::hex(0xFF0000));
    two.set(2, 0, Color::hex(0x0000FF));
    Uploaded mixed(two);
    ASSERT_TRUE(mixed.pixels) << SDL_GetError();
    // Red and blue each average (255 + 0) / 2 = 127.5, cut down to 127, or 0x7F; alpha stays 0.
    EXPECT_EQ(mixed.at(1, 0), 0x007F007Fu);

    Uploaded solid(Pixmap(4, 3, Color::hex(0x336699)));
    ASSERT_TRUE(solid.pixels) << SDL_GetError();
    EXPECT_TRUE(solid.opaque);
    // The last pixel of the last row, so a wrong row step would show here.
    EXPECT_EQ(solid.at(3, 2), 0xFF336699u);
}

}  // namespace
}  // namespace aircup::testing
