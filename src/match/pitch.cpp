#include "match/pitch.hpp"

#include <algorithm>

#include "match/background.hpp"
#include "match/ball.hpp"
#include "match/geometry.hpp"
#include "match/goal.hpp"
#include "match/paddle.hpp"
#include "match/quit.hpp"
#include "match/walls.hpp"
#include "shell/globals.hpp"
#include "shell/layout.hpp"
#include "shell/names.hpp"

namespace aircup {

namespace {

// The quit offer stands on the opponent's half, away from the human player's paddle, and below
// the band the opponent's paddle keeps to at kick-off (its start, its home point, its run at the
// ball in the centre): midway between that band and the touch line, never nearer the band than
// a margin, so that a finger going for that paddle never lands on it.
constexpr double kOfferAcross = 0.25;  // of the pitch width
constexpr double kOfferClear = 12;     // units between the band and the button at the least

Vec2 offerPlace(const Game& game, const PitchSetup& s) {
    const Pitch& p = s.pitch;
    const Vec2 button = imageSize(game, std::string(kOfferImage), {});
    const double band = p.H / 2 + s.layout.paddleRadius;
    const double y = std::max(band + kOfferClear + button.y / 2, (band + p.H - p.T) / 2);
    return {p.W * kOfferAcross, std::min(y, p.H - button.y / 2)};
}

}  // namespace

PitchSetup pitchSetup(const Game& game) {
    const Globals& g = globals(game);
    PitchSetup s;
    s.layout = matchLayout(game);
    s.small = smallLayout(game);
    const Vec2 size = game.screenSize(kPitchScreen);
    s.pitch = {size.x, size.y, s.layout.border, s.layout.border};
    s.playerSprite = g.playersprite;
    s.enemySprite = g.enemysprite;
    s.difficulty = opponentDifficulty(g.dif, ratingOfSprite(game, g.enemysprite), s.small);
    return s;
}

void createPitch(Game& game) {
    const PitchSetup s = pitchSetup(game);
    // What the match shows of its set-up in the globals.
    Globals& g = globals(game);
    g.topboarder = s.pitch.T;
    g.leftboarder = s.pitch.L;
    g.canvaswidth = s.pitch.W;
    g.canvasheight = s.pitch.H;
    g.difficulty = s.difficulty;

    const double W = s.pitch.W, H = s.pitch.H;
    Wmenemy& enemy = game.spawn<Wmenemy>(W / 10, H / 2, s);
    Wmyou& you = game.spawn<Wmyou>(W * 9 / 10, H / 2, s);
    // The paddles share one fixture. The physics world walks its bodies in the order they are
    // made, so they keep the order a match has always had: the human paddle's first.
    const FixtureDef fixture = paddleFixture(s);
    you.makeBody(game, {W * kHomeFraction, H / 2}, fixture);
    enemy.makeBody(game, {W * (1 - kHomeFraction), H / 2}, fixture);
    game.spawn<Wmball>(W / 2, H / 2, s);
    game.spawn<Leftright>(W / 2, 0, s, /*bottom=*/true);
    game.spawn<Leftright>(W / 2, 0, s, /*bottom=*/false);
    game.spawn<UpdownLeft>(0, H / 2, s);
    game.spawn<UpdownRight>(W, H / 2, s);
    game.spawn<Backgrounddrawer>(0, 0);
    const Vec2 offer = offerPlace(game, s);
    game.spawn<Yesobj>(offer.x, offer.y);
}

void registerMatchEntities(Game& game) {
    game.registerEntity<Wmenemy>({kPitchScreen});
    game.registerEntity<Wmyou>({kPitchScreen});
    game.registerEntity<Wmball>({kPitchScreen});
    game.registerEntity<Leftright>({kPitchScreen});
    game.registerEntity<UpdownLeft>({kPitchScreen});
    game.registerEntity<UpdownRight>({kPitchScreen});
    game.registerEntity<Backgrounddrawer>({kPitchScreen});
    registerGoalEntities(game);
    registerQuitEntities(game);
}

}  // namespace aircup
