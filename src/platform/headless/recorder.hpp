#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/files.hpp"
#include "engine/game.hpp"

namespace aircup {

// Writes every input event and prompt answer of a session as a script that, run headless with
// the same seed and display, replays the same frames. Events are taken as they are queued, so a
// window and a script are recorded alike. The script grows in a temporary file beside the named
// one and takes its name when the session ends, so the name holds a whole recording or none.
class Recorder {
  public:
    // nullptr with the reason when the file cannot be written. `header` is the first comment
    // line, without its "# ".
    static std::unique_ptr<Recorder> open(const std::filesystem::path& file,
                                          const std::string& header, std::string* why);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void attach(Game& game);
    // Writes what is left, up to the last frame run, stops observing and puts the file in
    // place. False with the reason when it could not be written.
    bool finish(std::string* why = nullptr);

  private:
    explicit Recorder(std::unique_ptr<FileReplacement> out) : out_(std::move(out)) {}

    // One line, taking effect before frame `gap` + 1 runs.
    struct Entry {
        std::uint64_t gap;
        std::string line;
    };
    void add(std::uint64_t gap, std::string line);
    void flushBefore(std::uint64_t gap);
    void write(const Entry& e);

    std::unique_ptr<FileReplacement> out_;
    std::string text_;  // lines not handed to the file yet
    bool finished_ = false;
    Game* game_ = nullptr;
    std::deque<Entry> pending_;
    std::uint64_t written_ = 0;  // frames already written
};

// The script line of an event, e.g. "down 0 120.5 300".
std::string scriptLine(const InputEvent& e);

}  // namespace aircup
