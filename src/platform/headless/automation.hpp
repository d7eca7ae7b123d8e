#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/game.hpp"

namespace aircup {

// What a run that nobody watches live, or that is recorded, adds to a session: a gate that
// skips painting frames no picture is taken of, and the recorder of the input. A window built
// without it has neither, which is how the browser's page leaves their code out of its download.
class SessionAutomation {
  public:
    virtual ~SessionAutomation() = default;
    // The renderer the game draws through, in front of the platform's.
    virtual Renderer& renderer(Renderer& platform) = 0;
    // Once the game is set up, before its first frame; false with the reason when the recording
    // cannot be written.
    virtual bool attach(Game& game, Vec2 display, std::string* error) = 0;
    virtual void setPainting(bool on) = 0;
    // Writes the rest of the recording, if any; false with the reason when it could not. Runs
    // before the game goes, whose input it observes.
    virtual bool finishRecording(std::string* why) = 0;
};

// What a headless run and a recording into `record` add; nullptr for a window that is not
// recorded. A recording's first line names `seed`, which replays it.
std::unique_ptr<SessionAutomation> automationFor(bool headless,
                                                 const std::optional<std::filesystem::path>& record,
                                                 std::optional<std::uint64_t> seed);

}  // namespace aircup
