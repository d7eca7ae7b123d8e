#pragma once

#include <array>
#include <string>
#include <string_view>

namespace aircup {

inline constexpr int kNations = 32;

struct Nation {
    std::string_view name;
    double skilllevel2;  // simulation rating
    double skilllevel;   // opponent rating on the pitch
    int paddleOrder;     // 0..31, also the picker order
};

// The 32 nations in catalogue order: groups are dealt from it in blocks of four.
inline constexpr std::array<Nation, kNations> kCatalogue{{
    {"Brazil", 1280, 1280, 5},       {"Croatia", 786, 786, 10},
    {"Mexico", 919, 919, 22},        {"Cameroon", 542, 542, 6},
    {"Spain", 1080, 1080, 28},       {"Netherlands", 1184, 1184, 23},
    {"Chile", 994, 994, 7},          {"Australia", 523, 523, 2},
    {"Colombia", 1193, 1193, 8},     {"Greece", 1016, 1016, 16},
    {"Ivory Coast", 765, 765, 20},   {"Japan", 582, 582, 21},
    {"Uruguay", 1066, 1066, 30},     {"Costa Rica", 974, 974, 9},
    {"England", 797, 797, 12},       {"Italy", 908, 908, 19},
    {"Switzerland", 1056, 1056, 29}, {"Ecuador", 747, 747, 11},
    {"France", 1068, 1068, 13},      {"Honduras", 630, 630, 17},
    {"Argentina", 1389, 1389, 1},    {"Bosnia and Herzegovina", 748, 748, 4},
    {"Iran", 908, 633, 18},          {"Nigeria", 791, 791, 24},
    {"Germany", 1470, 1470, 14},     {"Portugal", 973, 973, 25},
    {"Ghana", 632, 632, 15},         {"United States", 983, 983, 31},
    {"Belgium", 1120, 1120, 3},      {"Algeria", 873, 873, 0},
    {"Russia", 802, 802, 26},        {"South Korea", 551, 551, 27},
}};

// Catalogue lookup by exact name; nullptr for a name that is not a nation.
const Nation* findNation(std::string_view name);
// The nation at picker position 0..31; positions wrap.
const Nation& nationAtPaddleOrder(int position);
constexpr int wrapPosition(int position) {
    return ((position % kNations) + kNations) % kNations;
}

// The three images of a nation, by their asset names.
std::string flagImage(std::string_view name);
std::string largePaddleImage(std::string_view name);
std::string smallPaddleImage(std::string_view name);

}  // namespace aircup
