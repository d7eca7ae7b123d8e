#pragma once

#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "tournament/team_name.hpp"

namespace aircup {

// A nation is written by its name, so dumps and snapshots read as the game names things.
inline void to_json(nlohmann::json& j, TeamName team) {
    j = team.name();
}
inline void from_json(const nlohmann::json& j, TeamName& team) {
    team = TeamName(j.get<std::string>());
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
            values[t] = v.get<int>() != 0;
        } else {
            values[t] = v.get<T>();
        }
    }
}

}  // namespace aircup
