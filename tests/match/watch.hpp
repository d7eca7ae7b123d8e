#pragma once

// Watching the ball frame by frame: whether it ever leaves the field other than through a goal
// mouth or gets inside a paddle, and how deep its edge goes into the walls.

#include <string>

#include "match/geometry.hpp"
#include "match/match_fixture.hpp"

namespace aircup::testing {

// How far the ball's edge reaches into the side walls and into the end walls beside the mouths;
// more than its radius puts its centre past the wall's line.
struct WallDepth {
    double side = 0, end = 0;
};
WallDepth wallDepth(const Pitch& p, Vec2 ball, double radius);

// Checks the ball after every frame and remembers the first fault; notes the deepest it went.
class Watch {
  public:
    explicit Watch(MatchGame& m) : m_(m) {}

    void frames(int n);
    const std::string& fault() const { return fault_; }
    const WallDepth& deepest() const { return deepest_; }

  private:
    void check();

    MatchGame& m_;
    std::string fault_;
    WallDepth deepest_;
};

// Puts the ball at `at` with the velocity `v`.
void put(MatchGame& m, Vec2 at, Vec2 v = {});

}  // namespace aircup::testing
