#pragma once

// What must hold in every state dump, whatever the fingers did: the screen is one of the
// game's, every position is a number, and on the pitch the paddles stay in their areas and the
// ball stays on the field, leaving it only through a goal mouth.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace aircup::storm {

// Slack for the physics step: a body may end a step a hair past where it was stopped.
inline constexpr double kPaddleSlack = 1.0;
inline constexpr double kBallSlack = 2.0;

// Reads the dumps of one run in order. A ball past a goal line must be gone, its goal counted,
// by the next frame's dump; that part needs dumps of consecutive frames.
class DumpChecker {
  public:
    // The faults found in this dump; empty when it is sound.
    std::vector<std::string> check(const nlohmann::json& dump);

  private:
    long beyondGoalLine_ = -1;  // the frame of the last dump whose ball was past a goal line
};

}  // namespace aircup::storm
