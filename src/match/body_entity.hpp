#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/game.hpp"
#include "match/geometry.hpp"

namespace aircup {

// An entity driven by a physics body. The body is the truth; x, y and angle mirror it whenever
// the entity's own code reads or moves it, so drawing, touches and the dump see the body.
class BodyEntity : public Entity {
  public:
    using Entity::Entity;
    BodyEntity(std::string type, const PitchSetup& setup)
        : Entity(std::move(type)), setup_(setup) {}

    BodyId body;

    Vec2 position(Game& game);
    // Places the body at once; its velocity stays.
    void place(Game& game, Vec2 p);
    Vec2 velocity(Game& game);
    void setVelocity(Game& game, Vec2 v);
    double speed(Game& game) { return game.physics().speed(body); }
    void stopSpinning(Game& game) { game.physics().setAngularVelocity(body, 0); }
    // Copies the body's position, angle and velocity into the entity's fields.
    void sync(Game& game);
    // Makes the entity's body and takes its place from it.
    void makeBody(Game& game, const BodyDef& def, const FixtureDef& fixture);
    void makeBody(Game& game, Vec2 at, const FixtureDef& fixture);

    void dumpFields(nlohmann::json& out) const override;
    // The snapshot adds the body's handle; subclasses add their own fields after the base's.
    void saveFields(nlohmann::json& out) const override;
    void loadFields(Game& game, const nlohmann::json& in) override;

  protected:
    static auto fields();
    // What the match was set up with; unused by an entity a snapshot made again, which is not
    // created but loaded.
    PitchSetup setup_;
    Vec2 velocity_;         // as of the last sync, for the dump
    bool upright_ = false;  // drawn unturned whatever the body's angle
};

// Sets the body's velocity toward (tx, ty) at speed s. It does not stop at the target; callers
// limit s where they must not overshoot. A target on the body's position points along +x.
void phy_move_towards(Game& game, BodyEntity& e, double tx, double ty, double s);

}  // namespace aircup
