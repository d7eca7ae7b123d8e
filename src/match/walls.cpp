#include "match/walls.hpp"

#include <nlohmann/json.hpp>

#include "engine/approx.hpp"
#include "engine/fields.hpp"
#include "match/ball.hpp"
#include "match/geometry.hpp"

namespace aircup {

namespace {

constexpr double kWallFriction = 0.2;
// The side walls span the whole pitch and more wherever the ball is, goal areas included.
constexpr double kSideWallSpan = 3;  // pitch widths

FixtureDef wallFixture(Vec2 box) {
    FixtureDef f;
    f.box = box;
    f.friction = kWallFriction;
    f.category = kWallCategory;
    f.mask = kBallCategory;
    return f;
}

// A wall does not move unless its own code places it.
BodyDef wallAt(Vec2 at) {
    BodyDef def;
    def.type = BodyType::Static;
    def.position = at;
    return def;
}

// The one ball in play; none between a goal and the re-spawn (the walls then stay put).
Wmball* ballInPlay(Game& game) {
    const auto balls = game.findAll<Wmball>();
    return balls.size() == 1 ? balls.front() : nullptr;
}

}  // namespace

double endWallHeight(double y, double H, double T) {
    const double F = H - 2 * T;
    const double low = H - T - Pitch::kMouthPost * F + kEndWallHeight / 2;
    const double up = T + Pitch::kMouthPost * F - kEndWallHeight / 2;
    if (approxGt(y, H / 2) && approxLt(y, low)) return low;
    if (approxLt(y, H / 2) && approxGt(y, up)) return up;
    return y;
}

void Leftright::create(Game& game) {
    const Pitch& p = setup_.pitch;
    const double h = kWallThickness;
    x = p.W / 2;
    y = bottom_ ? p.H - p.T + h / 2 : p.T - h / 2;
    makeBody(game, wallAt({x, y}), wallFixture({kSideWallSpan * p.W, h}));
}

void Leftright::update(Game& game) {
    if (Wmball* ball = ballInPlay(game)) place(game, {ball->position(game).x, y});
}

// Which side the wall guards is a thing of its making, which the dump does not show.
auto Leftright::fields() {
    return fieldTable<Leftright>(field("bottom", &Leftright::bottom_).savedOnly());
}

void Leftright::saveFields(nlohmann::json& out) const {
    BodyEntity::saveFields(out);
    fields().save(*this, out);
}

void Leftright::loadFields(Game& game, const nlohmann::json& in) {
    BodyEntity::loadFields(game, in);
    fields().load(*this, in);
}

void Updown::create(Game& game) {
    const Pitch& p = setup_.pitch;
    const double w = kWallThickness;
    x = right_ ? p.W - p.L + w / 2 : p.L - w / 2;
    y = p.H / 2;
    makeBody(game, wallAt({x, y}), wallFixture({w, kEndWallHeight}));
    // Boards behind it along the end line beside the mouth: a ball running along the line
    // faster than half the wall's height a frame would pass the end of the wall that follows it
    // and end the frame deep inside it. They belong to this wall and touch the ball as it does.
    for (const bool upper : {true, false}) {
        const double from = upper ? p.T - w : p.mouthBottom();
        const double to = upper ? p.mouthTop() : p.H - p.T + w;
        game.physics().createBody(id(), wallAt({x, (from + to) / 2}), wallFixture({w, to - from}));
    }
}

void Updown::update(Game& game) {
    if (Wmball* ball = ballInPlay(game)) {
        const Pitch p = pitchOf(game);
        place(game, {x, endWallHeight(ball->position(game).y, p.H, p.T)});
    }
}

}  // namespace aircup
