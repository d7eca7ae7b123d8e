/*
 * Turns a name into its catalogue position and prints a nation's name in quotes.
 */
#include "tournament/team_name.hpp"

#include <ostream>

namespace aircup {

TeamName::TeamName(std::string_view name) {
    // A name that is not found leaves position_ at -1, the empty team.
    if (const Nation* n = findNation(name))
        position_ = static_cast<std::int8_t>(n - kCatalogue.data());
}

std::ostream& operator<<(std::ostream& out, TeamName team) {
    return out << '"' << team.name() << '"';
}

}  // namespace aircup
