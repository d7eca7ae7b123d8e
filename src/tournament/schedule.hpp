#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace aircup {

// The group stage: eight groups of four, in which every nation meets the other three, one of
// them on each matchday.
inline constexpr int kGroups = 8;
inline constexpr int kGroupSize = 4;
inline constexpr int kMatchdays = kGroupSize - 1;
inline constexpr int kGroupFixtures = kGroups * kMatchdays * kGroupSize / 2;
// The matches every nation plays in the groups; one that has played more is in the knockout.
inline constexpr double kGroupMatches = kMatchdays;

// The knockout rounds. A nation's `played` once it has played a round is the group matches and
// one match for each round so far, which is how a recorded knockout match finds its round.
enum class Round { RoundOfSixteen = 1, QuarterFinal, SemiFinal, Final };
constexpr double playedAfter(Round round) {
    return kGroupMatches + static_cast<int>(round);
}

template <class Team>
using Groups = std::array<std::vector<Team>, kGroups>;

// The pot dealt into the groups in its order: the first four nations form group 1, and so on.
template <class Team>
Groups<Team> dealGroups(const std::vector<Team>& pot) {
    Groups<Team> groups;
    for (std::size_t i = 0; i < pot.size() && i < std::size_t{kGroups * kGroupSize}; ++i)
        groups[i / kGroupSize].push_back(pot[i]);
    return groups;
}

// Matchday by matchday, each group plays these two pairings of its dealt slots.
struct SlotPair {
    int first, second;
};
inline constexpr std::array<std::array<SlotPair, kGroupSize / 2>, kMatchdays> kMatchdayPairs{{
    {{{0, 1}, {2, 3}}},
    {{{0, 2}, {1, 3}}},
    {{{0, 3}, {1, 2}}},
}};

// The group fixtures by matchday, then group, two per group and matchday: entries 2n and 2n + 1
// are fixture n's first and second nation.
template <class Team>
std::vector<Team> groupSchedule(const Groups<Team>& groups) {
    std::vector<Team> out;
    out.reserve(2 * kGroupFixtures);
    for (const auto& day : kMatchdayPairs)
        for (const auto& members : groups)
            for (const SlotPair& pair : day) {
                out.push_back(members[pair.first]);
                out.push_back(members[pair.second]);
            }
    return out;
}

// The nation's opponents in the order it meets them; empty for a nation not scheduled.
template <class Team>
std::vector<Team> opponentsOf(const std::vector<Team>& schedule, std::string_view nation) {
    std::vector<Team> out;
    for (std::size_t t = 0; t < schedule.size() && out.size() < std::size_t{kMatchdays}; ++t)
        if (std::string_view(schedule[t]) == nation)
            out.push_back(schedule[t % 2 == 0 ? t + 1 : t - 1]);
    return out;
}

}  // namespace aircup
