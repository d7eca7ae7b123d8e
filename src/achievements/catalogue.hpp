#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace aircup {

struct Achievement {
    std::string_view title;  // as the callers pass it
    std::string_view shown;  // on the banner
    std::string_view key;    // in store section "achievements"
    bool hidden;
};

inline constexpr int kAchievementCount = 28;

// In the order in which the end of a match offers them; three keys end in a blank.
inline constexpr std::array<Achievement, kAchievementCount> kAchievements{{
    {"Won a medal", "Won a medal", "Won a medal", false},
    {"Won the world cup", "Won the football cup", "Won the foot", false},
    {"Won in insane difficulty", "Won in insane difficulty", "Won in insan", false},
    {"Never let anything in", "Never let anything in", "Never let an", false},
    {"First goal", "First goal", "First goal", true},
    {"Not the usual group", "Not the usual group", "Not the usua", true},
    {"Won by 5", "Won by 5", "Won by 5", true},
    {"Won by 10", "Won by 10", "Won by 10", true},
    {"5 tournaments won", "5 tournaments won", "5 tournament", true},
    {"10 tournaments won", "10 tournaments won", "10 tournamen", true},
    {"Won on hard difficulty", "Won on hard difficulty", "Won on hard ", true},
    {"7 out of 7", "7 out of 7", "7 out of 7", true},
    {"Took some time but I won", "Took some time but I won", "Took some ti", true},
    {"I can win without default settings", "I can win without default settings", "I can win wi",
     true},
    {"First win", "First win", "First win", true},
    {"Won a long match", "Won a long match", "Won a long m", true},
    {"1000 goals scored", "1000 goals scored", "1000 goals s", true},
    {"250 goals scored", "250 goals scored", "250 goals sc", true},
    {"50 goals scored", "50 goals scored", "50 goals sco", true},
    {"2 hours played", "2 hours played", "2 hours play", true},
    {"30 min played", "30 min played", "30 min playe", true},
    {"Qualified from group stage", "Qualified from group stage", "Qualified fr", true},
    {"25 matches won", "25 matches won", "25 matches w", true},
    {"100 matches won", "100 matches won", "100 matches ", true},
    {"500 matches won", "500 matches won", "500 matches ", true},
    {"100 goals scored", "100 goals scored", "100 goals sc", false},
    {"50 matches won", "50 matches won", "50 matches w", false},
    {"Played for 1 hour", "Played for 1 hour", "Played for 1", false},
}};

// Store section of the unlock flags and of the count of hidden unlocks.
inline constexpr const char* kSectionAchievements = "achievements";
inline constexpr const char* kKeyHiddens = "hiddens";
inline constexpr std::size_t kAchievementKeyLength = 12;
// show_achievements2 also takes a key of 11 characters as proof of an earlier unlock.
inline constexpr std::size_t kShortAchievementKeyLength = 11;

// The title a banner shows: the cup is "football cup" on screen.
std::string shownTitle(std::string_view title);
// The store key of a shown title: its first 12 characters, or all of it when shorter.
std::string_view achievementKey(std::string_view shown, std::size_t length = kAchievementKeyLength);

}  // namespace aircup
