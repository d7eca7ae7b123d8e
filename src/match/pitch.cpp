#include "match/pitch.hpp"

#include "match/background.hpp"
#include "match/ball.hpp"
#include "match/geometry.hpp"
#include "match/goal.hpp"
#include "match/paddle.hpp"
#include "match/quit.hpp"
#include "match/walls.hpp"
#include "shell/names.hpp"

namespace aircup {

namespace {
// The quit offer stands on the opponent's half, away from the human player's paddle.
constexpr double kOfferAcross = 0.25;  // of the pitch width
}  // namespace

void createPitch(Game& game) {
    const Vec2 size = game.screenSize(kPitchScreen);
    // The order matters: the human paddle places the opponent and hands it the paddle fixture,
    // and the walls read the borders that the ball sets.
    game.spawn<Wmenemy>(size.x / 10, size.y / 2);
    game.spawn<Wmyou>(size.x * 9 / 10, size.y / 2);
    game.spawn<Wmball>(size.x / 2, size.y / 2);
    game.spawn<Leftright>(size.x / 2, 0, /*bottom=*/true);
    game.spawn<Leftright>(size.x / 2, 0, /*bottom=*/false);
    game.spawn<UpdownLeft>(0, size.y / 2);
    game.spawn<UpdownRight>(size.x, size.y / 2);
    game.spawn<Backgrounddrawer>(0, 0);
    game.spawn<Yesobj>(size.x * kOfferAcross, size.y / 2);
}

void registerMatchEntities(Game& game) {
    game.registerEntity<Wmenemy>();
    game.registerEntity<Wmyou>();
    game.registerEntity<Wmball>();
    game.registerEntity<Leftright>();
    game.registerEntity<UpdownLeft>();
    game.registerEntity<UpdownRight>();
    game.registerEntity<Backgrounddrawer>();
    registerGoalEntities(game);
    registerQuitEntities(game);
}

}  // namespace aircup
