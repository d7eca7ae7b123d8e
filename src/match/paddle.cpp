#include "match/paddle.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/fields.hpp"
#include "match/geometry.hpp"
#include "match/opponent.hpp"
#include "match/steering.hpp"
#include "shell/globals.hpp"
#include "tournament/catalogue.hpp"

namespace aircup {

namespace {

constexpr double kSettingWeight = 0.13;
constexpr double kRatingDivisor = 40;
constexpr double kSmallLayoutStrength = 0.75;

constexpr double kPaddleDensity = 10;
constexpr double kPaddleFriction = 0.2;
// Paddles must not turn: their faces are drawn upright and any spin would bleed into the ball.
constexpr double kPaddleAngularDamping = 999;

}  // namespace

FixtureDef paddleFixture(const PitchSetup& setup) {
    FixtureDef f;
    f.radius = setup.layout.paddleRadius;
    f.density = kPaddleDensity;
    f.friction = kPaddleFriction;
    f.restitution = 0;
    f.linearDamping = 0;
    f.angularDamping = kPaddleAngularDamping;
    f.category = kPaddleCategory;
    f.mask = kBallCategory;
    return f;
}

namespace {

// Where a finger drives a paddle, and how fast it may go there.
struct DragRules {
    bool rightHalf;
    double topSpeed;
};

void drag(Game& game, BodyEntity& paddle, int& canfollow, const DragRules& rules) {
    const Pitch p = pitchOf(game);
    const Input& in = game.input();
    const double half = p.W / 2;
    if (canfollow == -1) {
        // Increasing order, so among simultaneous presses the highest number wins. The
        // players' steering fingers come last, and take the paddle as any finger does.
        for (int t = 0; t < kPointCount; ++t) {
            if (!in.touch(t).pressed) continue;
            const double fx = game.touchPos(t).x;
            if (rules.rightHalf ? fx > half : fx < half) canfollow = t;
        }
    }
    if (canfollow != -1 && in.touch(canfollow).released) {
        canfollow = -1;
        paddle.setVelocity(game, {0, 0});
    }
    const Vec2 at = paddle.position(game);
    Vec2 v{0, 0};
    if (canfollow != -1) {
        const Vec2 finger = game.touchPos(canfollow);
        const Vec2 size = paddleSize(game, paddle);
        double tx = finger.x - matchLayout(game).fingerOffset;
        double ty = finger.y;
        tx = rules.rightHalf ? std::max(half, tx) : std::min(half, tx);
        ty = std::max(ty, p.T + size.y / 2);
        ty = std::min(ty, p.H - p.T - size.y / 2);
        tx =
            rules.rightHalf ? std::min(tx, p.W - p.L - size.x / 2) : std::max(tx, p.L + size.x / 2);
        v = {tx - at.x, ty - at.y};
    }
    paddle.setVelocity(game, v);
    phy_move_towards(game, paddle, at.x + v.x, at.y + v.y,
                     std::min(rules.topSpeed, std::hypot(v.x, v.y)));
}

// Keeps a paddle's centre within its half and the touch lines, without touching its velocity.
// The left paddle needs it because its opponent code steers freely; the right one because the
// solver, pressing it against a ball that rests on a wall, would carry it past its target. The
// right paddle's kick-off place lies up to 1.5 units beyond a finger's reach; it may keep it.
void clampPaddle(Game& game, BodyEntity& paddle, bool rightHalf) {
    const Pitch p = pitchOf(game);
    const Vec2 size = paddleSize(game, paddle);
    const double hw = size.x / 2, hh = size.y / 2;
    const Vec2 at = paddle.position(game);
    Vec2 to = at;
    if (to.y - hh < p.T) to.y = p.T + hh;
    if (to.y + hh > p.H - p.T) to.y = p.H - p.T - hh;
    to.x = rightHalf ? std::max(p.W / 2, to.x) : std::min(p.W / 2, to.x);
    to.y = std::max(to.y, p.T + hh);
    to.y = std::min(to.y, p.H - p.T - hh);
    to.x = rightHalf ? std::min(to.x, std::max(p.W - p.L - hw, p.W * kHomeFraction))
                     : std::max(to.x, p.L + hw);
    if (to.x != at.x || to.y != at.y) paddle.place(game, to);
}

// The finger a paddle follows is a touch point, or -1 for none.
constexpr Range kFollowed{-1, kTouchPoints - 1};
constexpr auto kWmyouFields =
    fieldTable<Wmyou>(field("canfollow", &Wmyou::canfollow).within(kFollowed));
constexpr auto kWmenemyFields = fieldTable<Wmenemy>(
    field("canfollow", &Wmenemy::canfollow).within(kFollowed),
    field("sx", &Wmenemy::sx).within(kSpeeds), field("sy", &Wmenemy::sy).within(kSpeeds),
    field("lowesti", &Wmenemy::lowesti).within(kPlaces),
    field("defendtox", &Wmenemy::defendtox).within(kPlaces),
    field("defendtoy", &Wmenemy::defendtoy).within(kPlaces));

}  // namespace

Vec2 paddleSize(const Game& game, const Entity& paddle) {
    const double d = 2 * matchLayout(game).paddleRadius;
    return imageSize(game, paddle.image, {d, d});
}

double opponentDifficulty(double dif, double rating, bool small) {
    // At the default difficulty the opponent plays at its nation's rating alone.
    const double d = ((dif - kDefaultDifficulty) * kSettingWeight + 1) * rating / kRatingDivisor;
    return small ? d * kSmallLayoutStrength : d;
}

double ratingOfSprite(const Game& game, const std::string& sprite) {
    const Globals& g = globals(game);
    const auto& names = smallLayout(game) ? g.playname2 : g.playname;
    if (auto it = names.find(sprite); it != names.end())
        if (const Nation* n = findNation(it->second)) return n->skilllevel;
    // Before the picker has built the maps, the catalogue knows the same images.
    for (const Nation& n : kCatalogue) {
        const std::string img =
            smallLayout(game) ? smallPaddleImage(n.name) : largePaddleImage(n.name);
        if (!img.empty() && img == sprite) return n.skilllevel;
    }
    return 0;
}

void dragpaddle(Game& game, Wmyou& paddle) {
    drag(game, paddle, paddle.canfollow, {true, matchLayout(game).rightTopSpeed});
}

void dragpaddle2(Game& game, Wmenemy& paddle) {
    drag(game, paddle, paddle.canfollow, {false, matchLayout(game).leftTopSpeed});
}

// The pitch makes both paddles' bodies once both exist (see createPitch).
void Wmyou::create(Game&) {
    canfollow = -1;
    image = setup_.playerSprite;
}

void Wmyou::beginUpdate(Game& game) {
    dragpaddle(game, *this);
    // The first movement of the human paddle releases the opponent.
    if (speed(game) > 0) globals(game).candoshit = 1;
}

void Wmyou::endUpdate(Game& game) {
    stopSpinning(game);
    clampPaddle(game, *this, /*rightHalf=*/true);
    sync(game);
    steerPaddle(game, *this, canfollow, {0, true, matchLayout(game).rightTopSpeed}, steerIdle_);
}

void Wmyou::destroy(Game& game) {
    liftSteering(game, 0);
}

void Wmyou::dumpFields(nlohmann::json& out) const {
    BodyEntity::dumpFields(out);
    kWmyouFields.dump(*this, out);
}

void Wmyou::saveFields(nlohmann::json& out) const {
    BodyEntity::saveFields(out);
    kWmyouFields.save(*this, out);
}

void Wmyou::loadFields(Game& game, const nlohmann::json& in) {
    BodyEntity::loadFields(game, in);
    kWmyouFields.load(*this, in);
}

void Wmenemy::create(Game& game) {
    canfollow = -1;
    image = setup_.enemySprite;
    globals(game).candoshit = 0;
    timers[kStartTimer] = kStartHoldOffFrames;
}

void Wmenemy::beginUpdate(Game& game) {
    const Globals& g = globals(game);
    // The second human's drag runs before the step, like the first one's, so a finger moved in
    // this frame moves the paddle in this frame.
    if (g.candoshit != 0 && g.multiplayer == 1)
        dragpaddle2(game, *this);
    else
        sync(game);
}

void Wmenemy::timer(Game& game, int index) {
    if (index == kStartTimer) globals(game).candoshit = 1;
}

void Wmenemy::keyPressed(Game& game, Key key) {
    if (game.developerKey(key, Key::Space)) wcfrontattack(game, *this);
}

void Wmenemy::keyHeld(Game& game, Key key) {
    if (game.developerKey(key, letterKey('b'))) wcback(game, *this);
}

void Wmenemy::endUpdate(Game& game) {
    stopSpinning(game);
    const Globals& g = globals(game);
    if (g.candoshit == 0) {
        sync(game);
        return;
    }
    if (g.multiplayer != 1) runOpponent(game, *this);
    image = g.enemysprite;
    clampPaddle(game, *this, /*rightHalf=*/false);
    sync(game);
    if (g.multiplayer == 1)
        steerPaddle(game, *this, canfollow, {1, false, matchLayout(game).leftTopSpeed}, steerIdle_);
}

void Wmenemy::destroy(Game& game) {
    liftSteering(game, 1);
}

void Wmenemy::dumpFields(nlohmann::json& out) const {
    BodyEntity::dumpFields(out);
    kWmenemyFields.dump(*this, out);
}

void Wmenemy::saveFields(nlohmann::json& out) const {
    BodyEntity::saveFields(out);
    kWmenemyFields.save(*this, out);
}

void Wmenemy::loadFields(Game& game, const nlohmann::json& in) {
    BodyEntity::loadFields(game, in);
    kWmenemyFields.load(*this, in);
}

}  // namespace aircup
