#pragma once

#include <functional>

#include "engine/entity.hpp"

namespace aircup {

// The rigid-body world of a screen (Box2D lives behind this). The frame loop steps it once per
// frame after motion and then reports every touching pair to the entities that own the bodies.
class Physics {
  public:
    virtual ~Physics() = default;
    virtual void step() {}
    virtual void forEachContact(const std::function<void(EntityId, EntityId)>&) {}
    // Drops every body (at a screen switch or a restart).
    virtual void clear() {}
    virtual void removeBodiesOf(EntityId) {}
};

}  // namespace aircup
