// A match drawn between its frames at the display's refresh, through the software renderer that
// draws again only where a picture differs from the last: after every refresh the kept picture
// equals the same moment drawn whole, so a ball or paddle drawn between two frames leaves
// nothing behind where it was drawn before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/frame_pacer.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "platform/sdl_fixture.hpp"
#include "shell/names.hpp"
#include "support/test_game.hpp"

namespace aircup::testing {
namespace {

// A sprite that a changed rectangle cuts is copied in two parts, which the software renderer may
// place a pixel apart and, stretched as it is copied, sample a little differently (it did both
// before pictures were drawn between frames too); what was left behind where a sprite stood, or
// never drawn where it stands, matches nothing near it.
int differing(const Pixmap& kept, const Pixmap& whole) {
    int n = 0;
    for (int y = 0; y < kept.height(); ++y) {
        for (int x = 0; x < kept.width(); ++x) {
            bool matched = false;
            for (int dy = -1; dy <= 1 && !matched; ++dy)
                for (int dx = -1; dx <= 1 && !matched; ++dx) {
                    const int u = std::clamp(x + dx, 0, kept.width() - 1);
                    const int v = std::clamp(y + dy, 0, kept.height() - 1);
                    matched = near(kept.at(x, y), whole.at(u, v), 48);
                }
            n += !matched;
        }
    }
    return n;
}

TEST(PacedPicture, AMatchDrawnBetweenItsFramesLeavesNoTrail) {
    const Vec2 display{640, 360};
    PlatformOptions o;
    o.headless = true;
    o.headlessDisplay = display;
    o.renderer = PlatformOptions::RendererKind::Software;
    std::string error;
    std::unique_ptr<SdlPlatform> platform = SdlPlatform::create(o, gameArt(), &error);
    ASSERT_TRUE(platform) << error;
    auto& r = static_cast<sdl::SdlRenderer&>(platform->renderer());
    TestGame t({.display = display,
                .wholeGame = true,
                .renderer = &platform->renderer(),
                .assets = &gameArt()});
    Game& g = *t.game;
    g.start();
    g.setAutoplay(true);  // the built-in player takes the menus and plays the match
    for (int f = 0; f < 20000 && g.screen() != kPitchScreen; ++f)
        g.frame();
    ASSERT_EQ(g.screen(), kPitchScreen);

    FramePacer pacer;
    pacer.restart(0);
    const auto runFrame = [](Game& game) { game.frame(Game::Drawing::Later); };
    int between = 0;
    for (int k = 1; k <= 200 && g.screen() == kPitchScreen; ++k) {
        const LoopTurn turn = playTurn(g, pacer, std::llround(k * 1e6 / 60), runFrame);
        if (!turn.drew) continue;
        between += g.blend() > 0 && g.blend() < 1;
        Pixmap kept, whole;
        ASSERT_TRUE(r.capture(&kept));
        // Drawn over, the next picture is drawn whole.
        r.drawOverFrame();
        r.finishOverlayDrawing();
        g.redraw();
        ASSERT_TRUE(r.capture(&whole));
        ASSERT_EQ(differing(kept, whole), 0) << "refresh " << k << " at blend " << g.blend();
    }
    EXPECT_GT(between, 100);
}

}  // namespace
}  // namespace aircup::testing
