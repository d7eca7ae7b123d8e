#pragma once

#include <array>
#include <string_view>

namespace aircup::assets {

// The three images of one nation, in the paddle-image order (0 Algeria ... 31 United States).
struct NationImages {
    std::string_view nation;  // display name, the key of every per-nation map
    std::string_view large;   // paddle face for the 1920 layout
    std::string_view small;   // paddle face for the 1280 layout, 0.67 of the large one
    std::string_view flag;    // flag for the tournament tables and the bracket
};

inline constexpr std::array<NationImages, 32> kNationImages = {{
    {"Algeria", "sAlgeria", "halgeria", "flag_algeria"},
    {"Argentina", "sArgentina", "hargentina", "flag_argentina"},
    {"Australia", "sAustralia", "haustralia", "flag_australia"},
    {"Belgium", "sBelgium", "hbelgium", "flag_belgium"},
    {"Bosnia and Herzegovina", "sBosnia", "hbosnia", "flag_bosnia"},
    {"Brazil", "sBrazil", "hbrazil", "flag_brazil"},
    {"Cameroon", "sCameroon", "hcameroon", "flag_cameroon"},
    {"Chile", "sChile", "hchile", "flag_chile"},
    {"Colombia", "sColombia", "hcolombia", "flag_colombia"},
    {"Costa Rica", "sCostaRica", "hcostarica", "flag_costarica"},
    {"Croatia", "sCroatia", "hcroatia", "flag_croatia"},
    {"Ecuador", "sEcuador", "hecuador", "flag_ecuador"},
    {"England", "sEngland", "hengland", "flag_england"},
    {"France", "sFrance", "hfrance", "flag_france"},
    {"Germany", "sGermany", "hgermany", "flag_germany"},
    {"Ghana", "sGhana", "hghana", "flag_ghana"},
    {"Greece", "sGreece", "hgreece", "flag_greece"},
    {"Honduras", "sHonduras", "hhonduras", "flag_honduras"},
    {"Iran", "sIran", "hiran", "flag_iran"},
    {"Italy", "sItaly", "hitaly", "flag_italy"},
    {"Ivory Coast", "sIvoryCoast", "hivorycoast", "flag_ivorycoast"},
    {"Japan", "sJapan", "hjapan", "flag_japan"},
    {"Mexico", "sMexico", "hmexico", "flag_mexico"},
    {"Netherlands", "sNetherlands", "hnetherlands", "flag_netherlands"},
    {"Nigeria", "sNigeria", "hnigeria", "flag_nigeria"},
    {"Portugal", "sPortugal", "hportugal", "flag_portugal"},
    {"Russia", "sRussia", "hrussia", "flag_russia"},
    {"South Korea", "sSouthKorea", "hsouthkorea", "flag_southkorea"},
    {"Spain", "sSpain", "hspain", "flag_spain"},
    {"Switzerland", "sSwitzerland", "hswitzerland", "flag_switzerland"},
    {"Uruguay", "sUruguay", "huruguay", "flag_uruguay"},
    {"United States", "susa", "husa", "flag_usa"},
}};

// Paddle faces: the large diameter makes the picker's star row (a quarter of the face apart)
// and its tap radius come out at 66.75 and 267 units; the small set is 0.67 of it.
inline constexpr int kLargePaddleSize = 267;
inline constexpr double kSmallSetScale = 0.67;
inline constexpr int kSmallPaddleSize = 179;  // round(267 * 0.67)
inline constexpr int kFlagWidth = 48;
inline constexpr int kFlagHeight = 32;

// Images the match draws whose names the rules leave open.
inline constexpr std::string_view kBall = "spr_ball";            // 1920 layout, radius 49
inline constexpr std::string_view kBallSmall = "spr_ball2";      // 1280 layout, radius 33
inline constexpr std::string_view kBallSpawn = "spr_ballspawn";  // drawn shrinking from 5x
inline constexpr std::string_view kBallSpawnSmall = "spr_ballspawn2";
// Goal letters in flight order; the fifth is an exclamation mark.
inline constexpr std::array<std::string_view, 5> kGoalLetters = {"spr_G", "spr_O", "spr_A", "spr_L",
                                                                 "spr_u"};
inline constexpr std::array<std::string_view, 5> kGoalLettersSmall = {"spr_G2", "spr_O2", "spr_A2",
                                                                      "spr_L2", "spr_u2"};
// Stand-in for every opponent in the group preview while groups are random.
inline constexpr std::string_view kAnonymousNation = "spr_anonymous";
// The tick box of the statistics panel: frame 0 empty, frame 1 ticked.
inline constexpr std::array<std::string_view, 2> kCheckedFrames = {"spr_checked", "spr_checked_1"};
// The second, larger headline image the main menu's headline draws beside its own.
inline constexpr std::string_view kHeadlineSecond = "Headline2";
// What the screen after an abandoned match shows.
inline constexpr std::string_view kLostBanner = "spr_lost";

// Fonts, all of them registered.
inline constexpr std::array<std::string_view, 12> kFonts = {
    "font0", "font1", "font2", "font3", "font4",       "font5",
    "font6", "font7", "font8", "font9", "largerscore", "playfont_low"};

inline constexpr std::array<std::string_view, 6> kSounds = {
    "sound_click", "sound_togglestuff", "sound_cant", "sound_ballspawn", "sound_col", "sound_wall"};

}  // namespace aircup::assets
