#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace aircup {

class Game;

// A dialog that holds the game: while one is up no game frame runs. The platform draws it over
// the last picture, feeds it text, and hands the answer back through Game::answerModal().
struct Modal {
    enum class Kind { Prompt, Message };
    Kind kind = Kind::Prompt;
    std::string title;
    std::string message;             // prompt: the hint under the title
    std::vector<std::string> lines;  // message box: its lines
    // Prompt: the text, or nullopt when cancelled. Message box: called with nullopt.
    std::function<void(Game&, std::optional<std::string>)> then;
};

}  // namespace aircup
