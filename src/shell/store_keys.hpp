#pragma once

#include <limits>
#include <span>

#include "shell/globals.hpp"

namespace aircup {

inline constexpr double kUnbounded = std::numeric_limits<double>::max();

// A number kept in the store and copied into a global at every main-menu entry. A stored value
// beyond the sound ones (a hand-edited file) reads as the nearest sound one, so the game's own
// arithmetic never meets a number it cannot use.
struct StoredGlobal {
    const char* section;
    const char* key;
    double fallback;
    double Globals::*field;
    double lowest = -kUnbounded, highest = kUnbounded;
    bool whole = false;  // a choice among whole numbers: the nearest one
};

// The longest match the settings offer, and their easiest and hardest difficulty. A match of a
// few seconds, or a difficulty between the settings' steps, is odd but sound.
inline constexpr double kLongestMatch = 300;
inline constexpr double kEasiest = 0, kHardest = 5;

// Settings, in the order the settings screen writes them back ("mult" is only read).
inline constexpr StoredGlobal kSettingKeys[] = {
    // A stored 0 stands for the default (see mainMenuEntry).
    {"WC", "playsec", kDefaultMatchSeconds, &Globals::playsec, 0, kLongestMatch},
    {"WC", "dif", kDefaultDifficulty, &Globals::dif, kEasiest, kHardest},
    {"WC", "rando", 0, &Globals::rando},
    {"WC", "mult", 0, &Globals::mult},
    {"WC", "res", 0, &Globals::res, 0, 2, true},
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
