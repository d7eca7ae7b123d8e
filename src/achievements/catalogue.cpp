/*
 * Turns an achievement's title into its banner text, and that text into the key it is stored
 * under.
 */
#include "achievements/catalogue.hpp"

namespace aircup {

namespace {
void replaceFirst(std::string& text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
}
}  // namespace

std::string shownTitle(std::string_view title) {
    std::string shown(title);
    replaceFirst(shown, "World Cup", "football cup");
    replaceFirst(shown, "world cup", "football cup");
    return shown;
}

// The result is a view into shown, which must outlive it; "Won the football cup" gives "Won the
// foot".
std::string_view achievementKey(std::string_view shown, std::size_t length) {
    return shown.substr(0, length);
}

}  // namespace aircup
