#pragma once

#include "engine/entity.hpp"
#include "engine/fields.hpp"

namespace aircup {

// The fields every entity has. The dump shows a few under the names scripts read (the speed as
// "vx", the scale as "scale"); the snapshot keeps them all.
inline constexpr auto kEntityFields = fieldTable<Entity>(
    field("x", &Entity::x), field("y", &Entity::y), field("image", &Entity::image),
    field("xscale", &Entity::xscale).dumpedAs("scale"),
    field("yscale", &Entity::yscale).savedOnly(), field("angle", &Entity::angle),
    field("tint", &Entity::tint).savedOnly(), field("alpha", &Entity::alpha),
    field("depth", &Entity::depth), field("hspeed", &Entity::hspeed).dumpedAs("vx"),
    field("friction", &Entity::friction).savedOnly(),
    field("visible", &Entity::visible).savedOnly(),
    field("persistent", &Entity::persistent).savedOnly(), field("timers", &Entity::timers));

}  // namespace aircup
