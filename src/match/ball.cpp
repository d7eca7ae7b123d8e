#include "match/ball.hpp"

#include <cmath>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/approx.hpp"
#include "engine/fields.hpp"
#include "match/geometry.hpp"
#include "match/goal.hpp"
#include "match/opponent.hpp"
#include "match/paddle.hpp"
#include "match/pinch.hpp"
#include "match/score.hpp"
#include "match/walls.hpp"
#include "shell/globals.hpp"
#include "shell/names.hpp"

namespace aircup {

namespace {

constexpr double kBallDensity = 0.5;
constexpr double kBallFriction = 0.2;
constexpr double kBallLinearDamping = 0.1;
constexpr double kBallAngularDamping = 0.1;

constexpr std::string_view kBallImage = "spr_ball";
constexpr std::string_view kBallImageSmall = "spr_ball2";

constexpr double kKickOffShifts[] = {-1, 1, -2, 2};  // never exactly half the height

constexpr double kSlowAcross = 5;    // units per frame: slower horizontal motion lingers
constexpr double kLingerLimit = 70;  // from the 71st slow frame the clock stands still

constexpr double kWallNudge = 0.5;     // the least speed off a wall
constexpr double kWallSoundSpeed = 2;  // slower touches are silent
constexpr double kPaddleSoundSpeed = 3;
constexpr double kHardHitSpeed = 2;  // a harder touch holds the opponent's attack back

// How far past a border line the centre may stray (Box2D's contact slop) before the ball is
// treated as having left the field.
constexpr double kBorderSlack = 1;

FixtureDef ballFixture(const PitchSetup& setup) {
    FixtureDef f;
    f.radius = setup.layout.ballRadius;
    f.density = kBallDensity;
    f.friction = kBallFriction;
    f.restitution = kBallRestitution;
    f.linearDamping = kBallLinearDamping;
    f.angularDamping = kBallAngularDamping;
    f.category = kBallCategory;
    f.mask = kPaddleCategory | kWallCategory;
    return f;
}

void wallSound(Game& game, BodyEntity& ball) {
    if (ball.speed(game) > kWallSoundSpeed && !game.audio().playing("sound_wall"))
        playSound(game, "sound_wall");
}

void paddleSound(Game& game, BodyEntity& ball, BodyEntity& paddle) {
    const Vec2 b = ball.velocity(game), p = paddle.velocity(game);
    if (std::fabs(b.x - p.x) > kPaddleSoundSpeed || std::fabs(b.y - p.y) > kPaddleSoundSpeed)
        playSound(game, "sound_col");
}

// Below the nudge speed across a wall, the ball is sent away from it at the nudge speed.
bool creeping(double across) {
    return approxGt(across, -kWallNudge) && approxLt(across, kWallNudge);
}

constexpr auto kBallFields = fieldTable<Wmball>(
    field("side", &Wmball::side).within(0, 2), field("sidel", &Wmball::sidel).within(kCounts),
    field("sider", &Wmball::sider).within(kCounts),
    field("timerpause", &Wmball::timerpause).within(kFlagNumber),
    field("i", &Wmball::i).within(kPlaces), field("nyx", &Wmball::nyx).within(kPlaces),
    field("nyy", &Wmball::nyy).within(kPlaces));

}  // namespace

Vec2 ballSize(const Game& game, const Entity& ball) {
    const double d = 2 * matchLayout(game).ballRadius;
    return imageSize(game, ball.image, {d, d});
}

void Wmball::create(Game& game) {
    side = sidel = sider = timerpause = 0;
    i = kNoInterception;
    nyx = nyy = 0;
    image = std::string(setup_.small ? kBallImageSmall : kBallImage);
    BodyDef def;
    def.position = {x, y};
    def.bullet = true;  // swept against the paddles too, so it never passes through one
    makeBody(game, def, ballFixture(setup_));
    reportLinger(game, false);
}

void Wmball::destroy(Game& game) {
    reportLinger(game, false);
}

void Wmball::screenStart(Game& game) {
    const Pitch p = pitchOf(game);
    const double d = kKickOffShifts[game.random().below(std::size(kKickOffShifts))];
    place(game, {p.W / 2, p.H / 2 + d});
    setVelocity(game, {0, 0});
}

void Wmball::update(Game& game) {
    sync(game);
    const Pitch p = pitchOf(game);
    if (x > p.W) return goal(game, /*byLeftPaddle=*/true);
    if (x < 0) return goal(game, /*byLeftPaddle=*/false);
    linger(game);
    // Every paddle velocity for the coming step is set by now: the drags ran at begin-update,
    // the opponent at the last end-update, the developer keys before this update.
    resolvePinches(game, *this);
}

void Wmball::goal(Game& game, bool byLeftPaddle) {
    const Pitch p = pitchOf(game);
    // The side that conceded restarts with the ball at rest on its own half.
    game.spawn<Wmballspawn>(byLeftPaddle ? p.W * 2 / 3 : p.W / 3, p.H / 2);
    playSound(game, "sound_ballspawn");
    game.spawn<GoalLetter>(p.W + matchLayout(game).letterStartGap, p.H / 2, 0);
    reportGoal(game, byLeftPaddle ? Scorer::Enemy : Scorer::Player);
    game.remove(*this);
}

void Wmball::linger(Game& game) {
    const double half = pitchOf(game).W / 2;
    const bool slow = std::fabs(velocity_.x) < kSlowAcross;
    timerpause = 0;
    if (x < half) {
        if (side != 1)
            sidel = 0;
        else if (slow)
            ++sidel;
        sider = 0;
        side = 1;
    }
    if (x > half) {
        if (side != 2)
            sider = 0;
        else if (slow)
            ++sider;
        sidel = 0;
        side = 2;
    }
    if (sider > kLingerLimit || sidel > kLingerLimit) timerpause = 1;
    reportLinger(game, timerpause == 1);
}

void Wmball::timer(Game& game, int index) {
    if (index != kBallContactTimer) return;
    if (speed(game) <= kHardHitSpeed) return;
    if (Wmenemy* enemy = game.find<Wmenemy>()) enemy->holdAttack();
}

void Wmball::contact(Game& game, Entity& other) {
    sync(game);
    if (dynamic_cast<Leftright*>(&other)) {
        if (creeping(velocity_.y))
            setVelocity(game, {velocity_.x, y < pitchOf(game).H / 2 ? kWallNudge : -kWallNudge});
        wallSound(game, *this);
    } else if (dynamic_cast<UpdownLeft*>(&other)) {
        if (creeping(velocity_.x)) setVelocity(game, {kWallNudge, velocity_.y});
        wallSound(game, *this);
    } else if (dynamic_cast<UpdownRight*>(&other)) {
        if (creeping(velocity_.x)) setVelocity(game, {-kWallNudge, velocity_.y});
        wallSound(game, *this);
    } else if (auto* you = dynamic_cast<Wmyou*>(&other)) {
        sidel = 0;
        paddleSound(game, *this, *you);
    } else if (auto* enemy = dynamic_cast<Wmenemy*>(&other)) {
        timers[kBallContactTimer] = 1;
        sider = 0;
        paddleSound(game, *this, *enemy);
    }
}

void Wmball::keyPressed(Game& game, Key key) {
    if (game.developerKey(key, letterKey('r'))) game.restart();
}

void Wmball::endUpdate(Game& game) {
    keepOnField(game);
    updatePrediction(game, *this);
    sync(game);
}

// The walls and the solver keep the ball in; should they ever fail (a paddle crushing it into
// a wall), the ball goes back just inside the wall it crossed, so the match can never stall.
// Every such rescue is counted, so that it shows.
void Wmball::keepOnField(Game& game) {
    const Pitch p = pitchOf(game);
    const double r = matchLayout(game).ballRadius;
    Vec2 at = position(game);
    Vec2 v = velocity(game);
    // Back inside [low, high] on one axis, moving inward, when more than the slack outside it.
    const auto bringBack = [&](double& c, double& vc, double low, double high) {
        if (c < low - kBorderSlack) {
            c = low + r;
            vc = std::fabs(vc);
            return true;
        }
        if (c > high + kBorderSlack) {
            c = high - r;
            vc = -std::fabs(vc);
            return true;
        }
        return false;
    };
    bool rescued = bringBack(at.y, v.y, p.T, p.H - p.T);
    if (!p.inMouth(at.y)) rescued = bringBack(at.x, v.x, p.L, p.W - p.L) || rescued;
    if (!rescued) return;
    place(game, at);
    setVelocity(game, v);
    globals(game).ballrescues += 1;
}

void Wmball::dumpFields(nlohmann::json& out) const {
    BodyEntity::dumpFields(out);
    kBallFields.dump(*this, out);
}

void Wmball::saveFields(nlohmann::json& out) const {
    BodyEntity::saveFields(out);
    kBallFields.save(*this, out);
}

void Wmball::loadFields(Game& game, const nlohmann::json& in) {
    BodyEntity::loadFields(game, in);
    kBallFields.load(*this, in);
    reportLinger(game, timerpause == 1);
}

}  // namespace aircup
