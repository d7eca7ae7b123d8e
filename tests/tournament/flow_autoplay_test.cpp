#include <gtest/gtest.h>

#include "game/autoplay.hpp"
#include "tournament/flow_fixture.hpp"

namespace aircup {
namespace {

using testing::Flow;

// The built-in player at the default difficulty and match length, on the real pitch: every
// match comes to an end (the ball never stays pinned, so the clock runs out), and the player is
// good enough to win matches and not so good that it never loses one.
TEST(BuiltInPlayerTest, WinsSomeLosesSomeAndEveryMatchEnds) {
    constexpr int kLongestMatchFrames = 25 * 50 * 4;  // a level knockout match may run on
    int won = 0, lost = 0;
    const char* nations[] = {"Belgium", "Spain", "Ghana", "Brazil"};
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(nations[seed - 1]);
        Flow f({nations[seed - 1]}, seed, false, {1920, 1080}, /*art=*/true);
        f.game->setAutopilot(makeAutopilot());
        f.game->setAutoplay(true);
        Planner& p = f.enter();
        f.g().playsec = 25;
        for (int match = 0; match < 7 && !p.cup.finished(); ++match) {
            for (int i = 0; i < 200 && f.game->screen() != "wmplayground"; ++i)
                f.frames(1);
            ASSERT_EQ(f.game->screen(), "wmplayground");
            int frames = 0;
            for (; frames < kLongestMatchFrames && f.game->screen() == "wmplayground"; ++frames)
                f.frames(1);
            ASSERT_EQ(f.game->screen(), "wcmain") << "match " << match << " did not end";
            won += p.playerscore > p.enemyscore;
            lost += p.playerscore < p.enemyscore;
        }
    }
    EXPECT_GT(won, lost);
    EXPECT_GT(lost, 0);
}

}  // namespace
}  // namespace aircup
