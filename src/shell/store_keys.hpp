#pragma once

#include <span>

#include "shell/globals.hpp"

namespace aircup {

// A number kept in the store and copied into a global at every main-menu entry.
struct StoredGlobal {
    const char* section;
    const char* key;
    double fallback;
    double Globals::*field;
};

// Settings, in the order the settings screen writes them back ("mult" is only read).
inline constexpr StoredGlobal kSettingKeys[] = {
    {"WC", "playsec", kDefaultMatchSeconds, &Globals::playsec},
    {"WC", "dif", kDefaultDifficulty, &Globals::dif},
    {"WC", "rando", 0, &Globals::rando},
    {"WC", "mult", 0, &Globals::mult},
    {"WC", "res", 0, &Globals::res},
    {"WC", "mute", 0, &Globals::mute},
};

// Lifetime statistics and the achievement flags the menus show.
inline constexpr StoredGlobal kStatisticKeys[] = {
    {"statistic", "gamesplayed", 0, &Globals::gamesplayed},
    {"statistic", "goalsscored", 0, &Globals::goalsscored},
    {"statistic", "goalsletin", 0, &Globals::goalsletin},
    {"statistic", "playtime", 0, &Globals::playtime},
    {"statistic", "tournamentswon", 0, &Globals::tournamentswon},
    {"statistic", "gameswon", 0, &Globals::gameswon},
    {"statistic", "gameslost", 0, &Globals::gameslost},
    // The stored key really has a double "s".
    {"statistic", "tournamentssplayed", 0, &Globals::tournamentsplayed},
    {"achievements", "haveshown100", 0, &Globals::haveshow100},
    {"achievements", "haveshownmat", 0, &Globals::haveshowmat},
    {"achievements", "haveshowplayed", 0, &Globals::haveshowplayed},
    {"achievements", "Won the foot", 0, &Globals::wontheworldcup},
    {"achievements", "Won a medal", 0, &Globals::wonamedal},
    {"achievements", "Won in insan", 0, &Globals::woninsane},
    {"achievements", "Never let an", 0, &Globals::won100},
    {"achievements", "hiddens", 0, &Globals::hiddenachievements},
    {"achievements", "havescoredfirstgoal", 0, &Globals::havescoredfirstgoal},
};

// Copies every key of the table into its global; the store must be open.
void readStored(const Store& store, Globals& g, std::span<const StoredGlobal> keys);

// Other store keys used across the game.
inline constexpr const char* kSectionTutorial = "tutorial";
inline constexpr const char* kSectionLastPick = "lastc";
inline constexpr const char* kKeyLastPick = "mid";
inline constexpr double kDefaultLastPick = 3;

}  // namespace aircup
