#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/game_state.hpp"

#include "match/match_fixture.hpp"

namespace aircup {
namespace {

using testing::MatchGame;

// A snapshot taken in the middle of a goal (letters flying, the marker shrinking, the opponent
// on its hold-off) and of a drag goes on exactly as the running game did.
TEST(MatchSnapshot, AGameRestoredMidGoalPlaysOnAlike) {
    MatchGame m({.multiplayer = 1});
    m.frames(30);
    m.down(0, {1500, 300});
    m.down(4, {400, 300});  // above the quit offer, which a tap on it would take up
    m.frames(5);
    m.ball()->place(m.game(), {1925, 540});
    m.frames(12);
    ASSERT_NE(m.game().findType("goalletter_O"), nullptr);
    const nlohmann::json saved = m.game().snapshot();
    auto playOn = [&] {
        m.move(0, {1200, 700});
        m.move(4, {700, 200});
        m.frames(60);
        return testing::gameState(m.game());
    };
    const nlohmann::json first = playOn();
    ASSERT_NE(m.ball(), nullptr);
    std::string error;
    ASSERT_TRUE(m.game().restore(saved, &error)) << error;
    EXPECT_EQ(playOn(), first);
}

}  // namespace
}  // namespace aircup
