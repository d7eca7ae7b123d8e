#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/input.hpp"

namespace aircup {

inline constexpr std::uint64_t kDefaultUntilFrames = 100000;

// One line of a script of touches and keys.
struct ScriptCommand {
    enum class Kind {
        Frames,   // count
        Down,     // point, pos
        Move,     // point, pos
        Up,       // point
        Tap,      // pos
        Press,    // key: pressed in the next frame, released after it
        Hold,     // key
        Release,  // key
        Stick,    // point = player, pos = deflection
        Answer,   // text
        Cancel,
        Until,     // text = screen, count = at most this many frames
        Autoplay,  // on
        Shot,      // text = file
        Dump,      // text = file
    };
    Kind kind = Kind::Frames;
    int line = 0;
    std::uint64_t count = 0;
    int point = 0;
    Vec2 pos;
    Key key = Key::Back;
    bool on = false;
    std::string text;
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    // The first line that does not parse: its number (from 1) and why.
    int errorLine = 0;
    std::string error;
    bool ok() const { return errorLine == 0; }
};

// Parses one line. nullopt with an empty `error` for a blank or comment line.
std::optional<ScriptCommand> parseScriptLine(std::string_view line, std::string* error);
// Parses a whole script, stopping at the first bad line.
ScriptParse parseScript(std::string_view text);

}  // namespace aircup
