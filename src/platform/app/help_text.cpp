/*
 * Lays out the text of --help: a greedy word wrapper, a two-column table on top of it, and the
 * rows that fill the table. The row functions only supply text. helpTable pairs each left entry
 * with its description and hands the description to wrapText, so the lines that follow stay under
 * the right column. Widths are counted in bytes, so characters outside ASCII take up more than one
 * column here.
 */
#include "platform/app/help_text.hpp"

#include <algorithm>

namespace aircup {

namespace {

// The right column starts here unless a left entry is longer.
constexpr std::size_t kRightColumn = 22;
constexpr std::size_t kLeftIndent = 2;
// The smallest space between the columns. A left entry of 18 characters still shares its line (2 +
// 18 + 2 = 22); one of 19 gets a line of its own.
constexpr std::size_t kGap = 2;

}  // namespace

std::string wrapText(std::string_view text, std::size_t width, std::size_t indent,
                     std::size_t firstIndent) {
    std::string out(firstIndent, ' ');
    std::size_t column = firstIndent;
    bool lineHasWord = false;
    while (!text.empty()) {
        // A run of blanks counts as one break, and blanks at the end vanish. Only ' ' separates
        // words: a line break inside the text would be counted as part of a word.
        const std::size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        text.remove_prefix(start);
        // The last word has no blank after it, so find gives npos and min turns that into the rest
        // of the text.
        const std::size_t end = std::min(text.find(' '), text.size());
        const std::string_view word = text.substr(0, end);
        text.remove_prefix(end);
        // The 1 is the blank before the word. At width 80 and column 74, a word of 5 ends at
        // exactly 80 and stays, while one of 6 moves down. A line without a word takes the next
        // one at any length, so an overlong word leaves no empty line before it.
        if (lineHasWord && column + 1 + word.size() > width) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
            lineHasWord = false;
        }
        if (lineHasWord) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        lineHasWord = true;
    }
    return out;
}

std::string helpTable(const std::vector<HelpRow>& rows, std::size_t width) {
    std::string out;
    for (const HelpRow& r : rows) {
        std::string line = std::string(kLeftIndent, ' ') + r.left;
        if (line.size() + kGap > kRightColumn) {
            // Too long to share its line: the description starts on the next one.
            out += line + "\n" + wrapText(r.right, width, kRightColumn, kRightColumn) + "\n";
            continue;
        }
        // This only pads, since the line has at most 20 characters here.
        line.resize(kRightColumn, ' ');
        // The 22 leading blanks are wrapped along so that the first line breaks at the right
        // width, then cut off because the padded left entry stands in their place.
        out +=
            line + wrapText(r.right, width, kRightColumn, kRightColumn).substr(kRightColumn) + "\n";
    }
    return out;
}

std::vector<HelpRow> controlRows() {
    return {
        {"mouse, touch", "drag your paddle on the right half of the pitch; press the buttons"},
        {"arrow keys",
         "steer the right paddle; on the other screens, move the focus between "
         "the buttons"},
        {"W A S D", "steer the left paddle when two people play each other"},
        {"Enter", "press the button in focus"},
        {"Escape", "the Back key; on the main menu it ends the game"},
        {"P", "pause and play on; the game also pauses when its window loses the focus"},
        {"F11", "switch between full screen and a window"},
        {"gamepads",
         "the first steers the right paddle, the second the left one (left stick "
         "or d-pad); A presses, B is Back, Start pauses"},
    };
}

std::vector<HelpRow> developerKeyRows() {
    return {
        {"B, space", "the left paddle's fall-back (held) and attack"},
        {"R", "restart the game, on the tournament screen and the pitch"},
        {"S, L", "save and load the snapshot \"savegame\" there"},
        {"T", "save a screenshot in the data folder"},
    };
}

}  // namespace aircup
