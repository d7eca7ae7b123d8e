#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/entity.hpp"
#include "engine/geometry.hpp"

namespace aircup {

// A body in the physics world. Handles are never reused, so a stale one finds nothing: reads give
// zero and writes do nothing.
struct BodyId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(BodyId, BodyId) = default;
};

enum class BodyType {
    Static,     // never moves unless its own code places it
    Kinematic,  // moves only at the velocity its code gives it; nothing pushes it
    Dynamic,    // moved by its velocity and by collisions
};

// Shape and material of a body. One definition can serve several bodies (both paddles share one).
// A pair of bodies rubs with sqrt(friction a x friction b) and bounces with the larger restitution.
struct FixtureDef {
    double radius = 16;  // a circle, in units
    Vec2 box{};  // when both sides are above 0: a box this wide and tall in place of the circle
    double density = 1;
    double friction = 0.2;
    double restitution = 0;
    double restitutionThreshold = 1;  // units per frame: slower impacts do not bounce
    // Per second, as a 50 Hz step damps: the velocity is divided by (1 + damping / 50) each frame.
    double linearDamping = 0;
    double angularDamping = 0;
    // Two bodies collide when each one's mask holds the other's category, unless they share a
    // group: a shared positive group always collides, a shared negative one never does.
    std::uint16_t category = 0x0001;
    std::uint16_t mask = 0xFFFF;
    std::int16_t group = 0;
};

// Where a body starts. Units are the screen's: y grows downward, angles are degrees
// counter-clockwise as seen on screen, velocities are units (or degrees) per frame.
struct BodyDef {
    BodyType type = BodyType::Dynamic;
    Vec2 position{};
    double angle = 0;
    Vec2 velocity{};
    double angularVelocity = 0;
    bool bullet = false;  // swept against other moving bodies too, so it never passes through them
};

// The rigid-body world of a screen: zero gravity, bodies that never sleep. The frame loop steps it
// once per frame after motion and then reports every touching pair to the entities owning them.
class Physics {
  public:
    // Box2D caps each step at 2 m of travel and a quarter turn, and cuts the stored velocity when
    // the cap bites. At this scale and with a frame split in sub-steps, a frame allows 1024 units
    // and 360 degrees, beyond anything play produces. Sub-steps also keep a ball that a paddle
    // pins against a wall from being squeezed through it (that case costs ~0.3 ms a frame).
    static constexpr double kUnitsPerMetre = 128;
    static constexpr int kSubSteps = 4;

    Physics();
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // The body belongs to `owner` and goes when the owner is removed.
    BodyId createBody(EntityId owner, const BodyDef& body, const FixtureDef& fixture);
    void destroyBody(BodyId body);
    void removeBodiesOf(EntityId owner);
    // Drops every body (at a screen switch or a restart).
    void clear();

    bool exists(BodyId body) const;
    EntityId owner(BodyId body) const;
    std::size_t bodyCount() const;

    Vec2 position(BodyId body) const;
    // Places the body at once, keeping its velocity.
    void setPosition(BodyId body, Vec2 position);
    double angle(BodyId body) const;
    void setAngle(BodyId body, double degrees);
    Vec2 velocity(BodyId body) const;
    void setVelocity(BodyId body, Vec2 unitsPerFrame);
    double speed(BodyId body) const;
    double angularVelocity(BodyId body) const;
    void setAngularVelocity(BodyId body, double degreesPerFrame);

    // Every body with its handle, owner, definition and motion, exactly as Box2D holds them.
    nlohmann::json save() const;
    // A fresh world with the bodies of a save, made in handle order. Two worlds loaded from one
    // save step on identically. Throws on a malformed record, leaving this world as it was.
    void load(const nlohmann::json& record);

    // Advances the world by one frame.
    void step();
    // Every pair of owners whose bodies touched during the last step, once each, lower id first,
    // in order of ids. Pairs whose owner has lost its bodies since (even during this walk) are
    // skipped, so callbacks may remove entities.
    void forEachContact(const std::function<void(EntityId, EntityId)>& fn);

  private:
    struct World;
    std::unique_ptr<World> world_;
    std::uint64_t nextBody_ = 1;
};

}  // namespace aircup
