#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/geometry.hpp"

namespace aircup {

inline constexpr Vec2 kDefaultHeadlessDisplay{1920, 1080};

struct CommandLine {
    std::optional<Vec2> window;                    // none: full screen at the desktop's size
    std::optional<std::filesystem::path> dataDir;  // none: the per-user data folder
    bool headless = false;
    Vec2 display = kDefaultHeadlessDisplay;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> script;  // "-" reads standard input
    bool autoplay = false;
    bool developer = false;  // the developer keys in a window too
    // Which renderer draws: "auto", "opengl" or "software". Headless runs default to software,
    // which draws the same pixels on every machine.
    std::optional<std::string> renderer;
    bool verbose = false;  // a few lines on standard error about how the game runs
    // Where the session's input is written as a script that replays it.
    std::optional<std::filesystem::path> record;
};

struct ParsedCommandLine {
    CommandLine options;
    // Set when the program stops at once: 0 after --help or --version, 2 after a bad command line.
    std::optional<int> exitStatus;
    std::string output;          // the help or the version, for standard output
    const char* what = nullptr;  // which of them: "help" or "version"
    std::string error;           // a bad command line's one line, for standard error
};

// Reads the options; prints nothing, so that the browser build and tests read them alike.
ParsedCommandLine parseCommandLine(int argc, const char* const* argv);

// "WxH" with positive whole numbers of pixels, at most kMaxDisplaySide each.
inline constexpr int kMaxDisplaySide = 16384;
std::optional<Vec2> parseDisplaySize(std::string_view text);
// A whole number; a negative one wraps to the same 64 bits.
std::optional<std::uint64_t> parseSeed(std::string_view text);

}  // namespace aircup
