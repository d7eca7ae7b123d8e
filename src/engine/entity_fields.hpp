#pragma once

#include "engine/entity.hpp"
#include "engine/fields.hpp"

namespace aircup {

// The fields every entity has. The dump shows a few under the names scripts read (the speed as
// "vx", the scale as "scale"); the snapshot keeps them all.
// A loaded entity keeps within the spans play can reach: on and around the screen, scaled and
// turned within reason, as opaque as an opacity goes, and with timers that end within the hour.
inline constexpr double kLargestScale = 1000;
inline constexpr double kMostDegrees = 1e7;
inline constexpr double kFarthestDepth = 1e12;
inline constexpr auto kEntityFields = fieldTable<Entity>(
    field("x", &Entity::x).within(kPlaces), field("y", &Entity::y).within(kPlaces),
    field("image", &Entity::image),
    field("xscale", &Entity::xscale).dumpedAs("scale").within(-kLargestScale, kLargestScale),
    field("yscale", &Entity::yscale).savedOnly().within(-kLargestScale, kLargestScale),
    field("angle", &Entity::angle).within(-kMostDegrees, kMostDegrees),
    field("tint", &Entity::tint).savedOnly(), field("alpha", &Entity::alpha).within(kFraction),
    field("depth", &Entity::depth).within(-kFarthestDepth, kFarthestDepth),
    field("hspeed", &Entity::hspeed).dumpedAs("vx").within(kSpeeds),
    field("friction", &Entity::friction).savedOnly().within(kSpeeds),
    field("visible", &Entity::visible).savedOnly(),
    field("persistent", &Entity::persistent).savedOnly(),
    field("timers", &Entity::timers).within(-1, kLongestTimer));

}  // namespace aircup
