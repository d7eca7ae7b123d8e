/*
 * Keeps an entity's x, y, angle and velocity_ in step with its physics body. Reading asks the
 * physics and refreshes the copy; moving writes both, so the copy need not wait for the next sync.
 * makeBody comes first, because the other physics calls go through the handle it stores. Dump and
 * snapshot take the velocity from the copy, so it is as old as the last read or write.
 */
#include "match/body_entity.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/fields.hpp"

namespace aircup {

Vec2 BodyEntity::position(Game& game) {
    const Vec2 p = game.physics().position(body);
    x = p.x;
    y = p.y;
    return p;
}

void BodyEntity::place(Game& game, Vec2 p) {
    game.physics().setPosition(body, p);
    x = p.x;
    y = p.y;
}

Vec2 BodyEntity::velocity(Game& game) {
    velocity_ = game.physics().velocity(body);
    return velocity_;
}

void BodyEntity::setVelocity(Game& game, Vec2 v) {
    game.physics().setVelocity(body, v);
    velocity_ = v;
}

void BodyEntity::makeBody(Game& game, const BodyDef& def, const FixtureDef& fixture) {
    // The handle has to be stored before sync runs, which reads the new body through it and
    // replaces the x and y the entity had until then.
    body = game.physics().createBody(id(), def, fixture);
    sync(game);
}

void BodyEntity::makeBody(Game& game, Vec2 at, const FixtureDef& fixture) {
    BodyDef def;
    def.position = at;
    makeBody(game, def, fixture);
}

void BodyEntity::sync(Game& game) {
    position(game);
    velocity(game);
    angle = upright_ ? 0 : game.physics().angle(body);
}

static void to_json(nlohmann::json& j, BodyId id) {
    j = id.value;
}
static void from_json(const nlohmann::json& j, BodyId& id) {
    id = BodyId{loadNumber<std::uint64_t>(j, "body")};
}

// The velocity as of the last sync, and for the snapshot the body's handle.
auto BodyEntity::fields() {
    return fieldTable<BodyEntity>(field("body", &BodyEntity::body).savedOnly(),
                                  computed(
                                      "vx", [](const BodyEntity& e) { return e.velocity_.x; },
                                      [](BodyEntity& e, const nlohmann::json& j) {
                                          e.velocity_.x = loadNumber<double>(j, "vx", kSpeeds);
                                      }),
                                  computed(
                                      "vy", [](const BodyEntity& e) { return e.velocity_.y; },
                                      [](BodyEntity& e, const nlohmann::json& j) {
                                          e.velocity_.y = loadNumber<double>(j, "vy", kSpeeds);
                                      }));
}

void BodyEntity::dumpFields(nlohmann::json& out) const {
    fields().dump(*this, out);
}

void BodyEntity::saveFields(nlohmann::json& out) const {
    fields().save(*this, out);
}

void BodyEntity::loadFields(Game&, const nlohmann::json& in) {
    // The handle is taken over as read and the physics is not asked, so x, y and angle are not
    // refreshed from the body here.
    fields().load(*this, in);
}

void phy_move_towards(Game& game, BodyEntity& e, double tx, double ty, double s) {
    const Vec2 p = e.position(game);
    // The direction is counter-clockwise with y down, so the screen's y flips on the way in
    // and again on the way out.
    const double dx = tx - p.x, dy = ty - p.y;
    // For a target straight above, dx = 0 and dy = -10 give a quarter turn, so the velocity
    // becomes (0, -s), which is up on the screen.
    const double d = (dx == 0 && dy == 0) ? 0 : std::atan2(-dy, dx);
    e.setVelocity(game, {std::cos(d) * s, -std::sin(d) * s});
}

}  // namespace aircup
