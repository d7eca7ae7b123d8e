#pragma once

// One "generation" of store contents: every key of a file shaped like the game's own (its
// sections, keys with blanks, about as many keys) holds a value derived from the generation
// number, so a file that mixes two generations, or lost its end, cannot pass for a whole one.

#include <cmath>
#include <iterator>

#include "engine/store.hpp"

namespace aircup::proof {

struct GenerationKey {
    const char* section;
    const char* key;
};

inline constexpr GenerationKey kGenerationKeys[] = {
    {"WC", "playsec"},
    {"WC", "dif"},
    {"WC", "rando"},
    {"WC", "mult"},
    {"WC", "res"},
    {"WC", "mute"},
    {"statistic", "gamesplayed"},
    {"statistic", "goalsscored"},
    {"statistic", "goalsletin"},
    {"statistic", "playtime"},
    {"statistic", "tournamentswon"},
    {"statistic", "gameswon"},
    {"statistic", "gameslost"},
    {"statistic", "tournamentssplayed"},
    {"achievements", "Won the foot"},
    {"achievements", "Won a medal"},
    {"achievements", "Won in insan"},
    {"achievements", "Never let an"},
    {"achievements", "Scored the f"},
    {"achievements", "Played 100 m"},
    {"achievements", "Won 50 match"},
    {"achievements", "Played for a"},
    {"achievements", "hiddens"},
    {"achievements", "haveshown100"},
    {"achievements", "haveshownmat"},
    {"achievements", "haveshowplayed"},
    {"achievements", "havescoredfirstgoal"},
    {"tutorial", "playtut"},
    {"tutorial", "zoomtut"},
    {"tutorial", "gotm"},
    {"lastc", "mid"},
};

// Exact in binary, so every key reads back as exactly this.
inline double generationValue(long generation, std::size_t index) {
    return static_cast<double>(generation) + static_cast<double>(index) / 64.0;
}

inline void writeGeneration(Store& store, long generation) {
    for (std::size_t i = 0; i < std::size(kGenerationKeys); ++i)
        store.write(kGenerationKeys[i].section, kGenerationKeys[i].key,
                    generationValue(generation, i));
}

// The next generation over the one the open store holds (`found`, 0 for none): every key raised
// by one, as the game raises its counts, so that writers sharing a file never lose a generation
// however their accesses interleave.
inline void advanceGeneration(Store& store, long found) {
    if (found == 0) return writeGeneration(store, 1);
    for (const GenerationKey& k : kGenerationKeys)
        store.add(k.section, k.key, 1);
}

// The generation the open store holds, 0 when it holds none of the keys (a first run), or -1
// when it is not one whole generation.
inline long storedGeneration(const Store& store) {
    constexpr double kMissing = -1;
    const double first = store.read(kGenerationKeys[0].section, kGenerationKeys[0].key, kMissing);
    const bool none = first == kMissing;
    const long generation = none ? 0 : static_cast<long>(first);
    if (!none && (first < 1 || first != std::floor(first))) return -1;
    for (std::size_t i = 0; i < std::size(kGenerationKeys); ++i) {
        const double v = store.read(kGenerationKeys[i].section, kGenerationKeys[i].key, kMissing);
        if (none ? v != kMissing : v != generationValue(generation, i)) return -1;
    }
    return generation;
}

}  // namespace aircup::proof
