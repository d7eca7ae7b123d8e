#include <algorithm>
#include <cstdio>
#include <filesystem>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/sdl_fixture.hpp"

namespace aircup::testing {
namespace {

constexpr Color kRed = Color::hex(0xFF0000);
constexpr Color kBlue = Color::hex(0x0000FF);
constexpr Color kGreen = Color::hex(0x00FF00);

struct Probe {
    int x, y;
    Color expected;
};

struct ImageCase {
    const char* name;
    double x, y;
    ImageStyle style;
    std::vector<Probe> probes;
};

class SdlRendererTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(h.platform) << h.error; }
    HeadlessPlatform h;
};

TEST_F(SdlRendererTest, ImagesLandWhereTheirOriginScaleAndAngleSay) {
    // "box" is 20 x 10 with its origin at the top-left corner: red left half, blue right half.
    const std::vector<ImageCase> cases = {
        {"plain",
         50,
         40,
         {},
         {{51, 41, kRed}, {68, 48, kBlue}, {49, 41, kBlack}, {71, 41, kBlack}}},
        {"fractional position",
         50.5,
         40.5,
         {},
         {{52, 42, kRed}, {69, 49, kBlue}, {48, 42, kBlack}}},
        {"scaled",
         50,
         40,
         {2, 2},
         {{55, 45, kRed}, {85, 58, kBlue}, {91, 45, kBlack}, {55, 61, kBlack}}},
        {"mirrored", 50, 40, {-1, 1}, {{48, 45, kRed}, {32, 45, kBlue}, {52, 45, kBlack}}},
        {"upside down", 50, 40, {1, -1}, {{51, 38, kRed}, {68, 32, kBlue}, {51, 42, kBlack}}},
        // Counter-clockwise by 90 about the origin: the image's x axis now points up.
        {"turned",
         50,
         40,
         {1, 1, 90},
         {{55, 35, kRed}, {55, 25, kBlue}, {45, 35, kBlack}, {55, 45, kBlack}}},
        {"turned back", 50, 40, {1, 1, -90}, {{45, 45, kRed}, {45, 55, kBlue}, {55, 45, kBlack}}},
        // Mirrored first, then turned: the mirrored x axis now points down.
        {"mirrored and turned",
         50,
         40,
         {-1, 1, 90},
         {{56, 44, kRed}, {56, 56, kBlue}, {45, 45, kBlack}, {64, 50, kBlack}}},
        {"turned a little",
         50,
         40,
         {1, 1, 30},
         {{56, 41, kRed}, {65, 36, kBlue}, {52, 48, kBlack}}},
    };
    for (const ImageCase& c : cases) {
        const Pixmap p = h.frame([&](Renderer& r) { r.image("box", c.x, c.y, c.style); });
        for (const Probe& probe : c.probes)
            EXPECT_TRUE(near(p.at(probe.x, probe.y), probe.expected, 40))
                << c.name << " at " << probe.x << "," << probe.y << ": "
                << show(p.at(probe.x, probe.y));
    }
}

TEST_F(SdlRendererTest, TintAndAlphaBlendOverWhatIsThere) {
    const Pixmap p = h.frame([](Renderer& r) {
        r.image("white", 50, 50, {1, 1, 0, Color::hex(0xFF8000), 0.5});
        r.image("missing", 10, 10);  // unknown names draw nothing
    });
    EXPECT_TRUE(near(p.at(50, 50), Color::hex(0x804000), 4)) << show(p.at(50, 50));
    EXPECT_TRUE(near(p.at(10, 10), kBlack, 0));
}

TEST_F(SdlRendererTest, RectanglesBlendTheirFourCorners) {
    const Corners c{kRed, kGreen, kBlue, kWhite};
    const Pixmap p = h.frame([&](Renderer& r) {
        r.rect({0, 0, 200, 100}, c);
        r.rect({100, 20, 180, 80}, corners(kBlack), 1);
        r.rect({120, 30, 160, 70}, corners(kWhite), 1, true);
        r.rect({40, 90, 20, 80}, {kRed, kGreen, kBlue, kWhite});  // given right to left, upward
    });
    EXPECT_TRUE(near(p.at(39, 89), kRed, 60)) << show(p.at(39, 89));
    EXPECT_TRUE(near(p.at(20, 80), kBlue, 60)) << show(p.at(20, 80));
    EXPECT_TRUE(near(p.at(1, 1), kRed, 16)) << show(p.at(1, 1));
    EXPECT_TRUE(near(p.at(198, 1), kGreen, 16)) << show(p.at(198, 1));
    EXPECT_TRUE(near(p.at(198, 98), kBlue, 16)) << show(p.at(198, 98));
    EXPECT_TRUE(near(p.at(1, 98), kWhite, 16)) << show(p.at(1, 98));
    EXPECT_TRUE(near(p.at(50, 50), Color::hex(0xA08080), 48)) << show(p.at(50, 50));
    // The outline is drawn, its inside is not.
    EXPECT_TRUE(near(p.at(120, 50), kWhite, 8)) << show(p.at(120, 50));
    EXPECT_TRUE(near(p.at(140, 50), kBlack, 8)) << show(p.at(140, 50));
}

TEST_F(SdlRendererTest, TextIsDrawnAlignedAndMeasured) {
    Renderer& r = h.r();
    const Vec2 size = r.textSize("f", "Hello");
    EXPECT_GT(size.x, 40);
    EXPECT_LT(size.x, 80);
    EXPECT_GE(size.y, 24);
    EXPECT_LT(size.y, 40);
    EXPECT_GT(r.textSize("f", "Hello\nWorld").y, 1.8 * size.y);
    EXPECT_EQ(r.textSize("nofont", "Hello").x, 0);

    TextStyle centred;
    centred.halign = HAlign::Center;
    centred.valign = VAlign::Middle;
    const Rect lit =
        litBounds(h.frame([&](Renderer& d) { d.text("f", 100, 50, "Hello", centred); }));
    ASSERT_LT(lit.left, lit.right);
    EXPECT_NEAR((lit.left + lit.right) / 2, 100, 3);
    EXPECT_NEAR((lit.top + lit.bottom) / 2, 50, 5);
    EXPECT_NEAR(lit.width(), size.x, 6);

    TextStyle turned = centred;
    turned.angle = 90;
    const Rect up = litBounds(h.frame([&](Renderer& d) { d.text("f", 100, 50, "Hello", turned); }));
    EXPECT_GT(up.height(), 2 * up.width());

    TextStyle big = centred;
    big.xscale = big.yscale = 2;
    const Rect wide = litBounds(h.frame([&](Renderer& d) { d.text("f", 100, 50, "Hello", big); }));
    EXPECT_NEAR(wide.width(), 2 * lit.width(), 6);
}

// Sizes of one file share its bytes; a file that is missing, empty or no font measures and
// draws nothing, and the game goes on.
TEST_F(SdlRendererTest, FontsOfOneFileShareItAndAnUnreadableFileDrawsNothing) {
    const std::filesystem::path dir = ::testing::TempDir();
    const std::string empty = (dir / "aircup_empty.ttf").string();
    const std::string junk = (dir / "aircup_junk.ttf").string();
    std::fclose(std::fopen(empty.c_str(), "wb"));
    if (std::FILE* f = std::fopen(junk.c_str(), "wb")) {
        std::fputs("not a font at all", f);
        std::fclose(f);
    }
    sdl::SdlRenderer& r = h.r();
    r.addFont("double", FontAsset{kTestFont, 48});
    r.addFont("missing", FontAsset{(dir / "aircup_no_such.ttf").string(), 24});
    r.addFont("empty", FontAsset{empty, 24});
    r.addFont("junk", FontAsset{junk, 24});
    EXPECT_NEAR(r.textSize("double", "Hello").x, 2 * r.textSize("f", "Hello").x, 4);
    EXPECT_GT(litBounds(h.frame([&](Renderer& d) { d.text("double", 5, 5, "Hello", {}); })).width(),
              litBounds(h.frame([&](Renderer& d) { d.text("f", 5, 5, "Hello", {}); })).width());
    for (const char* font : {"missing", "empty", "junk"}) {
        EXPECT_EQ(r.textSize(font, "Hello").x, 0) << font;
        const Rect lit = litBounds(h.frame([&](Renderer& d) { d.text(font, 5, 5, "Hello", {}); }));
        EXPECT_GE(lit.left, lit.right) << font;
    }
    std::filesystem::remove(empty);
    std::filesystem::remove(junk);
}

// A text drawn before anything measured it is measured and drawn as one measured first.
TEST(SdlRendererText, DrawnBeforeItIsMeasuredItMeasuresAndLooksTheSame) {
    HeadlessPlatform drawnFirst, measuredFirst;
    ASSERT_TRUE(drawnFirst.platform && measuredFirst.platform) << drawnFirst.error;
    for (const char* text : {"Hello", "Tournaments played", "Two\nlines"}) {
        auto draw = [&](Renderer& d) { d.text("f", 3, 3, text, {}); };
        const Pixmap drawn = drawnFirst.frame(draw);
        const Vec2 size = measuredFirst.r().textSize("f", text);
        const Pixmap measured = measuredFirst.frame(draw);
        EXPECT_EQ(drawnFirst.r().textSize("f", text).x, size.x) << text;
        EXPECT_EQ(drawnFirst.r().textSize("f", text).y, size.y) << text;
        ASSERT_EQ(drawn.height(), measured.height());
        EXPECT_TRUE(std::equal(drawn.data(), drawn.data() + drawn.pitch() * drawn.height(),
                               measured.data()))
            << text;
    }
}

TEST_F(SdlRendererTest, TextTakesItsCornerColours) {
    TextStyle s;
    s.valign = VAlign::Middle;
    s.xscale = s.yscale = 2;
    s.colors = {kRed, kBlue, kBlue, kRed};
    const Pixmap p = h.frame([&](Renderer& r) { r.text("f", 5, 50, "IIIIIIIIIIII", s); });
    const Rect lit = litBounds(p);
    ASSERT_LT(lit.left, lit.right);
    auto columnColour = [&](int x) {
        Color best = kBlack;
        for (int y = 0; y < p.height(); ++y)
            if (p.at(x, y).r + p.at(x, y).b > best.r + best.b) best = p.at(x, y);
        return best;
    };
    // Search the first and last strokes for their brightest pixel.
    Color left = kBlack, right = kBlack;
    for (int x = int(lit.left); x < int(lit.left) + 6; ++x)
        if (columnColour(x).r > left.r) left = columnColour(x);
    for (int x = int(lit.right); x > int(lit.right) - 6; --x)
        if (columnColour(x).b > right.b) right = columnColour(x);
    EXPECT_GT(left.r, 2 * left.b) << show(left);
    EXPECT_GT(right.b, 2 * right.r) << show(right);
}

TEST_F(SdlRendererTest, CanvasesRoundTripAndTurnAboutTheirCorner) {
    Renderer& r = h.r();
    const CanvasId id = r.createCanvas(40, 20);
    ASSERT_NE(id, kNoCanvas);
    EXPECT_TRUE(r.canvasExists(id));
    const Pixmap p = h.frame([&](Renderer& d) {
        d.setTarget(id);
        d.rect({0, 0, 20, 20}, corners(kGreen));  // the rest of the canvas stays transparent
        d.resetTarget();
        d.rect({0, 0, 10, 10}, corners(kBlue));  // back on the frame after resetTarget
        d.canvas(id, 100, 50);
        d.canvas(id, 100, 50, {1, 1, 180});
    });
    EXPECT_TRUE(near(p.at(105, 55), kGreen, 8)) << show(p.at(105, 55));
    EXPECT_TRUE(near(p.at(130, 55), kBlack, 8)) << show(p.at(130, 55));
    EXPECT_TRUE(near(p.at(95, 45), kGreen, 8)) << show(p.at(95, 45));
    EXPECT_TRUE(near(p.at(70, 45), kBlack, 8)) << show(p.at(70, 45));
    EXPECT_TRUE(near(p.at(5, 5), kBlue, 8)) << show(p.at(5, 5));

    // Turned by half a circle into another canvas, about the corner placed at its far corner,
    // the canvas covers that one exactly, point-mirrored (the far half of a pitch).
    const CanvasId turned = r.createCanvas(40, 20);
    const Pixmap q = h.frame([&](Renderer& d) {
        d.setTarget(turned);
        d.clearTarget(kBlack);
        d.canvas(id, 40, 20, {1, 1, 180});
        d.resetTarget();
        d.canvas(turned, 0, 60);
    });
    EXPECT_TRUE(near(q.at(35, 65), kGreen, 8)) << show(q.at(35, 65));
    EXPECT_TRUE(near(q.at(21, 79), kGreen, 8)) << show(q.at(21, 79));
    EXPECT_TRUE(near(q.at(18, 65), kBlack, 8)) << show(q.at(18, 65));
    r.releaseCanvas(turned);

    r.releaseCanvas(id);
    EXPECT_FALSE(r.canvasExists(id));
    const Pixmap after = h.frame([&](Renderer& d) { d.canvas(id, 100, 50); });
    EXPECT_TRUE(near(after.at(105, 55), kBlack, 0));
    EXPECT_EQ(r.createCanvas(0, 10), kNoCanvas);
}

TEST_F(SdlRendererTest, ViewsMapWorldUnitsOntoTheirPortAndClipToIt) {
    Renderer& r = h.r();
    r.beginFrame(kBlack);
    // 100 x 50 units shown on the whole 200 x 100 display: two pixels a unit.
    r.beginView({{0, 0, 100, 50}, {0, 0, 200, 100}});
    r.image("box", 10, 10);
    // A lens: units 40..60 x 0..25 enlarged into the right half of the display.
    r.beginView({{40, 0, 60, 25}, {100, 0, 200, 100}});
    r.rect({0, 0, 100, 50}, corners(kGreen));
    r.image("box", 50, 10);
    r.beginOverlay();
    r.rect({0, 90, 10, 100}, corners(kWhite));
    r.endFrame();
    Pixmap p;
    ASSERT_TRUE(h.r().capture(&p));
    EXPECT_TRUE(near(p.at(25, 25), kRed, 8)) << show(p.at(25, 25));
    EXPECT_TRUE(near(p.at(55, 35), kBlue, 8)) << show(p.at(55, 35));
    EXPECT_TRUE(near(p.at(65, 25), kBlack, 8)) << show(p.at(65, 25));
    // Lens: five pixels a unit across, four down; unit (50, 10) is pixel (150, 40).
    EXPECT_TRUE(near(p.at(99, 5), kBlack, 8)) << show(p.at(99, 5));
    EXPECT_TRUE(near(p.at(101, 5), kGreen, 8)) << show(p.at(101, 5));
    EXPECT_TRUE(near(p.at(152, 42), kRed, 8)) << show(p.at(152, 42));
    EXPECT_TRUE(near(p.at(190, 78), kRed, 8)) << show(p.at(190, 78));
    EXPECT_TRUE(near(p.at(150, 84), kGreen, 8)) << show(p.at(150, 84));
    EXPECT_TRUE(near(p.at(5, 95), kWhite, 8)) << show(p.at(5, 95));
}

TEST_F(SdlRendererTest, ShinyBrightensABandThatMovesWithThePhase) {
    auto at = [&](double phase, int x, int y) {
        return h.frame([&](Renderer& r) { r.shiny("grey", 0, 0, phase); }).at(x, y);
    };
    const Color plain = Color::hex(0x606060);
    EXPECT_GT(at(0.5, 20, 20).r, plain.r + 40);
    EXPECT_TRUE(near(at(0.5, 1, 1), plain, 6)) << show(at(0.5, 1, 1));
    // The sweep comes in at the top-left corner and leaves at the bottom-right one.
    EXPECT_TRUE(near(at(0.0, 20, 20), plain, 6));
    EXPECT_TRUE(near(at(0.0, 1, 1), plain, 6));
    EXPECT_GT(at(0.1, 1, 1).r, plain.r + 40);
    EXPECT_TRUE(near(at(0.1, 38, 38), plain, 6));
    EXPECT_GT(at(0.75, 33, 33).r, plain.r + 40);
    EXPECT_TRUE(near(at(0.5, 60, 20), kBlack, 0));  // nothing outside the image
}

// The band is left out while it lights none of the shape, so it must come in and go out as it
// did when it was always drawn: the first and the last phase that change the picture change
// it by a few levels only, and every phase between them lights the shape.
TEST(Sheen, ComesInAndGoesOutGraduallyOverARoundShape) {
    std::vector<PlatformOptions::RendererKind> kinds{PlatformOptions::RendererKind::Software};
#if !defined(__SANITIZE_ADDRESS__)
    // Mesa's driver leaks when SDL unloads it (see the OpenGL comparison below).
    kinds.push_back(PlatformOptions::RendererKind::OpenGL);
#endif
    for (const auto kind : kinds) {
        HeadlessPlatform h(kind);
        if (!h.platform) continue;  // no offscreen OpenGL here
        const Pixmap plain = h.frame([](Renderer& r) { r.image("disc", 50, 50); });
        constexpr int kSteps = 150;
        std::vector<int> brightest;  // per phase: the largest change of a channel
        for (int i = 0; i <= kSteps; ++i) {
            const Pixmap p =
                h.frame([&](Renderer& r) { r.shiny("disc", 50, 50, double(i) / kSteps); });
            int most = 0;
            for (int y = 0; y < p.height(); ++y)
                for (int x = 0; x < p.width(); ++x)
                    most = std::max(most, std::abs(p.at(x, y).g - plain.at(x, y).g));
            brightest.push_back(most);
        }
        const auto lit = [](int most) { return most > 0; };
        const auto first = std::find_if(brightest.begin(), brightest.end(), lit);
        const auto last = std::find_if(brightest.rbegin(), brightest.rend(), lit);
        ASSERT_NE(first, brightest.end()) << h.platform->rendererName();
        EXPECT_GT(first - brightest.begin(), 1) << h.platform->rendererName();
        EXPECT_GT(last - brightest.rbegin(), 1) << h.platform->rendererName();
        EXPECT_LE(*first, 12) << h.platform->rendererName();
        EXPECT_LE(*last, 12) << h.platform->rendererName();
        EXPECT_TRUE(std::all_of(first, last.base(), lit)) << h.platform->rendererName();
        EXPECT_GT(*std::max_element(first, last.base()), 60) << h.platform->rendererName();
    }
}

// The art on show is held once, by its texture; a lost device draws it again from its maker.
TEST_F(SdlRendererTest, AnImageOnShowIsHeldByItsTextureAlone) {
    auto scene = [](Renderer& r) {
        r.image("box", 20, 20);
        r.shiny("grey", 100, 40, 0.5);
        r.image("white", 170, 10);
    };
    const Pixmap first = h.frame(scene);
    for (const char* name : {"box", "grey"}) {
        EXPECT_TRUE(h.assets.image(name)->pixels.empty()) << name;
        EXPECT_GT(h.assets.image(name)->width(), 0) << name;
    }
    EXPECT_FALSE(h.assets.image("white")->pixels.empty()) << "a ready-made image cannot be redrawn";
    EXPECT_EQ(h.assets.image("box")->width(), 20);
    EXPECT_EQ(h.assets.image("box")->height(), 10);
    h.r().deviceLost();
    const Pixmap again = h.frame(scene);
    ASSERT_EQ(again.width(), first.width());
    EXPECT_TRUE(
        std::equal(first.data(), first.data() + first.pitch() * first.height(), again.data()));
}

// On a display that shows a unit as two pixels, the art is drawn at two pixels a unit: its
// edges are as sharp as at one, where stretching the one-pixel art would double them.
TEST(SdlRendererImageScale, ArtShownLargerIsDrawnAtItsSizeWithEdgesAsSharp) {
    forEachPictureRenderer({160, 160}, [](HeadlessPlatform& h) {
        expectSharpAtTwoPixelsAUnit(h, [&](double unitsAcross, double artScale) {
            return viewFrame(h, {0, 0, unitsAcross, unitsAcross}, artScale, [&](Renderer& r) {
                r.image("disc", unitsAcross / 2, unitsAcross / 2);
            });
        });
        // Its size in units is that of the art at one pixel a unit.
        EXPECT_EQ(h.assets.image("disc")->width(), 40);
    });
}

TEST_F(SdlRendererTest, SavePngWritesTheLastFrameAtTheDisplaySize) {
    h.frame([](Renderer& r) { r.rect({0, 0, 100, 100}, corners(kRed)); });
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("aircup_shot_" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(h.r().savePng(file.string(), &error)) << error;
    SDL_Surface* s = IMG_Load(file.string().c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, 200);
    EXPECT_EQ(s->h, 100);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* px = static_cast<const std::uint8_t*>(rgba->pixels);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    const std::uint8_t* right = px + 150 * 4;
    EXPECT_EQ(right[0], 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
    std::filesystem::remove(file);

    EXPECT_FALSE(h.r().savePng("/nonexistent-dir/x.png", &error));
    EXPECT_NE(error.find("x.png"), std::string::npos);
}

void busyScene(Renderer& r) {
    r.rect({0, 0, 200, 100}, {kRed, kGreen, kBlue, kWhite});
    r.image("box", 20, 20, {2, 2, 30});
    r.image("white", 150, 30, {3, 3, 0, Color::hex(0x20C040), 0.7});
    TextStyle s;
    s.colors = {kWhite, kRed, kBlack, kBlue};
    s.xscale = s.yscale = 1.5;
    r.text("f", 100, 60, "Gol!", s);
    r.rect({60, 10, 140, 40}, corners(kBlack), 0.5, true);
    r.shiny("grey", 150, 55, 0.5);
}

TEST(SdlOpenGlRenderer, DrawsTheSamePictureAsTheSoftwareOne) {
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's driver leaks a few allocations when SDL unloads it, in frames LeakSanitizer cannot
    // name; the comparison itself runs in the ordinary test build.
    GTEST_SKIP() << "the system OpenGL driver leaks on unload";
#endif
    HeadlessPlatform gl(PlatformOptions::RendererKind::OpenGL);
    if (!gl.platform) GTEST_SKIP() << "no offscreen OpenGL here: " << gl.error;
    EXPECT_EQ(gl.platform->rendererName(), "opengl");
    HeadlessPlatform sw;
    ASSERT_TRUE(sw.platform) << sw.error;
    const Pixmap a = gl.frame(busyScene), b = sw.frame(busyScene);
    ASSERT_EQ(a.width(), b.width());
    int far = 0;
    double total = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Color p = a.at(x, y), q = b.at(x, y);
            const int d = std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            total += d;
            if (d > 120) ++far;
        }
    // Edges differ by filtering and rasterisation rules; the picture itself must not.
    EXPECT_LT(total / (a.width() * a.height()), 8.0);
    EXPECT_LT(far, a.width() * a.height() / 50);
}

}  // namespace
}  // namespace aircup::testing
