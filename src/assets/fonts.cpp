#include <array>
#include <string>

#include "assets/parts.hpp"

namespace aircup::art {

namespace {

constexpr std::string_view kFontDir = "/usr/share/fonts/truetype/dejavu/";
constexpr std::string_view kSans = "DejaVuSans.ttf";
constexpr std::string_view kBold = "DejaVuSans-Bold.ttf";

struct FontChoice {
    std::string_view name;
    std::string_view file;
    int pointSize;
};

// Sizes follow the places that use each face: font7 must fit "Games Played:" into the 144
// units left of the legend's squares; font4 fits "Statistics" into a 120-unit tab;
// playfont_low is 0.67 of largerscore, as the 1280 layout is of the 1920 one.
constexpr std::array<FontChoice, 12> kChoices = {{
    {"font0", kBold, 48},  // settings labels, the picker's nation name, "Hold to zoom"
    {"font1", kSans, 16},
    {"font2", kSans, 32},
    {"font3", kBold, 40},
    {"font4", kSans, 20},  // statistics panel
    {"font5", kBold, 24},
    {"font6", kBold, 28},         // player names over the carousel
    {"font7", kSans, 18},         // the tournament legend and "Tap to play"
    {"font8", kBold, 28},         // group tables, fixture labels, bracket scores, prompts
    {"font9", kSans, 24},         // resolution labels, "Player: ", achievement banners
    {"largerscore", kBold, 84},   // match clock and score, 1920 layout
    {"playfont_low", kBold, 56},  // the same in the 1280 layout, the match-length number
}};

}  // namespace

void addFonts(AssetRegistry& assets) {
    for (const auto& f : kChoices) {
        assets.addFont(std::string(f.name),
                       {std::string(kFontDir) + std::string(f.file), f.pointSize});
    }
}

}  // namespace aircup::art
