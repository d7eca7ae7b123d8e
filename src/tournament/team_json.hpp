#pragma once

#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/fields.hpp"
#include "tournament/team_name.hpp"

namespace aircup {

// A nation is written by its name, so dumps and snapshots read as the game names things.
inline void to_json(nlohmann::json& j, TeamName team) {
    j = team.name();
}
// "" is no nation (yet); any other text must name one.
inline void from_json(const nlohmann::json& j, TeamName& team) {
    const std::string name = j.get<std::string>();
    team = TeamName(name);
    if (!name.empty() && team.empty()) throw FieldRefused("nation");
}

// A per-nation table as an object with every nation's name as a key; flags as 1 or 0.
template <class T>
void to_json(nlohmann::json& j, const NationMap<T>& values) {
    j = nlohmann::json::object();
    for (int i = 0; i < kNations; ++i) {
        const TeamName t = TeamName::atCatalogue(i);
        if constexpr (std::is_same_v<T, bool>) {
            j[t.str()] = values[t] ? 1 : 0;
        } else {
            j[t.str()] = values[t];
        }
    }
}
template <class T>
void from_json(const nlohmann::json& j, NationMap<T>& values) {
    for (int i = 0; i < kNations; ++i) {
        const TeamName t = TeamName::atCatalogue(i);
        const nlohmann::json& v = j.at(t.str());
        if constexpr (std::is_same_v<T, bool>) {
            values[t] = loadNumber<double>(v, "nation table") != 0;
        } else {
            loadValue(v, values[t], "nation table", kCounts);
        }
    }
}

}  // namespace aircup
