#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/null_renderer.hpp"
#include "support/test_game.hpp"

namespace aircup {
namespace {

using testing::NullRenderer;
using testing::TestGame;

// Drawing only reads the game: the built-in player's cup (menu, picker, tournament screen,
// matches with goals and banners, the knockout) dumps alike in every frame whether a renderer
// draws it or nothing does.
TEST(Drawing, AGameDrawnAndOneNotDrawnDumpAlikeInEveryFrame) {
    for (const Vec2 display : {Vec2{1920, 1080}, Vec2{1280, 720}}) {
        SCOPED_TRACE(display.x);
        NullRenderer renderer(display);
        TestGame drawn(
            {.display = display, .seed = 5, .art = true, .wholeGame = true, .renderer = &renderer});
        TestGame bare({.display = display, .seed = 5, .art = true, .wholeGame = true});
        for (TestGame* t : {&drawn, &bare}) {
            {
                // One-second matches, so the cup reaches its knockout within the run.
                StoreAccess store(*t->store);
                store->write("WC", "playsec", 1);
            }
            t->game->start();
            t->game->setAutoplay(true);
        }
        bool knockout = false, banner = false;
        for (int frame = 1; frame <= 3000; ++frame) {
            drawn.frames(1);
            bare.frames(1);
            const nlohmann::json a = drawn.game->dump(), b = bare.game->dump();
            ASSERT_EQ(a, b) << "frame " << frame << ": " << nlohmann::json::diff(b, a).dump();
            knockout |= !b["planner"].is_null() && b["planner"]["canrenderroundofsixteen"] == 0;
            banner |= !b["globals"]["achieveturn"].empty();
        }
        EXPECT_TRUE(knockout) << "the run reaches the knockout";
        EXPECT_TRUE(banner) << "the run shows achievement banners";
    }
}

}  // namespace
}  // namespace aircup
