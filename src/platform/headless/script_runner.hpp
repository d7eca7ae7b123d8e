#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/game.hpp"
#include "platform/headless/script.hpp"

namespace aircup {

// Answers the game's modal dialogs as a scripted run does: a prompt takes the oldest queued
// answer and counts as cancelled when none is queued; a message box is dismissed at once (the
// engine keeps its text for the dump).
class ModalAnswers {
  public:
    void queue(std::optional<std::string> answer) { answers_.push_back(std::move(answer)); }
    void settle(Game& game);

  private:
    std::deque<std::optional<std::string>> answers_;
};

struct ScriptOutcome {
    int status = 0;     // the program's exit status
    std::string error;  // one line, empty on success
};

// Runs a parsed script against a started game. The game ending by itself ends the script
// early, which is a success.
class ScriptRunner {
  public:
    // Called after every frame, e.g. to show it in a window; false stops the run like the game
    // ending (the window was closed).
    using FrameHook = std::function<bool(Game&)>;

    // Told before each command whether a `shot` is still to come, so frames that no picture
    // will show need not be painted.
    using PaintHook = std::function<void(bool)>;

    explicit ScriptRunner(Game& game, FrameHook afterFrame = {}, PaintHook paint = {})
        : game_(game), afterFrame_(std::move(afterFrame)), paint_(std::move(paint)) {}
    ScriptOutcome run(const std::vector<ScriptCommand>& commands);

  private:
    // One frame with the dialogs around it settled; false once the game has ended.
    bool frame();
    bool frames(std::uint64_t n);
    void touch(InputEvent::Type type, int point, Vec2 pos = {});
    void key(InputEvent::Type type, Key key);
    ScriptOutcome failure(const ScriptCommand& c, int status, const std::string& why) const;

    Game& game_;
    FrameHook afterFrame_;
    PaintHook paint_;
    ModalAnswers answers_;
    bool stopped_ = false;
};

// Without a script: frames as fast as they come until the game ends, dialogs cancelled.
void runUntilEnded(Game& game);

}  // namespace aircup
