#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace aircup {

// `text` broken into lines of at most `width` characters at blanks (a longer word stands alone);
// every line but the first starts with `indent` blanks, the first with `firstIndent`.
std::string wrapText(std::string_view text, std::size_t width, std::size_t indent,
                     std::size_t firstIndent);

// One entry of a two-column list: "  left   right", the right column wrapped under itself.
struct HelpRow {
    std::string left, right;
};
std::string helpTable(const std::vector<HelpRow>& rows, std::size_t width);

// What the keys, the pointer and the gamepads do, for --help: the player's, then the
// developer's.
std::vector<HelpRow> controlRows();
std::vector<HelpRow> developerKeyRows();

inline constexpr std::size_t kHelpWidth = 80;

}  // namespace aircup
