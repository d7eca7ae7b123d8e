/*
 * Draws a panel with one of three pages, chosen by highlight_, and lets a press on a tab change
 * the choice. pressed turns the touch into a tab through tabAt, and the next draw paints the tabs
 * and then the matching page, from the shared globals or, for the credits, from a fixed table. The
 * table kTabs serves drawing, hit testing and focus alike, so a tab moved there moves in all
 * three.
 */
#include "achievements/stats.hpp"

#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "achievements/catalogue.hpp"
#include "engine/approx.hpp"
#include "engine/store.hpp"
#include "shell/globals.hpp"

namespace aircup {

namespace {

struct TabDef {
    Optioncase::Tab tab;
    const char* label;
    double offset;            // of its image and label from the panel's x
    double bandFrom, bandTo;  // of its press band, from the panel's x
};
// The order must follow Optioncase::Tab, because drawTab finds a tab's entry at index tab - 1.
// Each band starts where the one before it ends, at 110 and at 230.
constexpr std::array<TabDef, 3> kTabs{{
    {Optioncase::kStatistics, "Statistics", 0, -10, 110},
    {Optioncase::kAchievements, "Achieve...", 120, 110, 230},
    {Optioncase::kCredits, "Credits", 240, 230, 390},
}};
constexpr double kBandTop = -48, kBandBottom = 10;
constexpr double kTabImageY = -2, kTabLabelY = -32;

constexpr double kBorderAt = 448;
constexpr double kValueAt = 512;
constexpr double kCreditsAt = 256;
// Eight rows, 38 apart. The statistics fill them all; the achievements fill seven and leave the
// last for the hidden count.
constexpr std::array<double, 8> kRowY{26, 64, 102, 140, 178, 216, 254, 292};
constexpr double kPanelBottom = 340;  // when the panel's image is missing
constexpr Color kPageColor = Color::hex(0xFF0000);
constexpr const char* kFont = "font4";

// The count of hidden unlocks is shown out of the catalogue's real total.
constexpr int kHiddenAchievements = [] {
    int n = 0;
    for (const Achievement& a : kAchievements)
        n += a.hidden ? 1 : 0;
    return n;
}();
// Seven of the 28 entries are visible, which leaves 21. Changing a hidden flag or adding a hidden
// entry stops the build here until this number is brought into line.
static_assert(kHiddenAchievements == 21);
constexpr double kWonMatchesTick = 50;

constexpr double kMinuteFrom = 12000;  // hundredths: more than two minutes shows minutes
constexpr double kHourFrom = 720000;   // more than two hours shows hours
constexpr double kHundredthsPerSecond = 100, kPerMinute = 6000, kPerHour = 360000;

struct CreditLine {
    double y;
    const char* text;
};
// A heading and the line under it are 32 apart, and the next heading follows 48 lower, as from 64
// to 112.
constexpr std::array<CreditLine, 7> kCreditLines{{
    {32, "Game design"},
    {64, "The aircup team"},
    {112, "Programmer"},
    {144, "The aircup team"},
    {192, "Sound effects"},
    {224, "Synthesised by the game itself"},
    {256, "from its own source: src/assets"},
}};

TextStyle pageStyle(HAlign halign) {
    TextStyle s;
    s.halign = halign;
    s.valign = VAlign::Top;
    s.colors = corners(kPageColor);
    return s;
}

// Rounds down, so 2.9 is shown as 2.
std::string whole(double v) {
    return Store::formatNumber(std::floor(v));
}

}  // namespace

std::string playTimeText(double p) {
    // The larger limit is tested first, since a time above it would pass the minute test too.
    // 15000 gives "2 min" and 900000 gives "2 hours", while exactly 720000 still reads "120 min".
    if (approxGt(p, kHourFrom)) return whole(p / kPerHour) + " hours";
    if (approxGt(p, kMinuteFrom)) return whole(p / kPerMinute) + " min";
    return whole(p / kHundredthsPerSecond) + " sec";
}

int Optioncase::tabAt(Vec2 p) const {
    if (!(p.y > y + kBandTop && p.y < y + kBandBottom)) return 0;
    // Both ends of a band are excluded, so a point at x + 110, where the first two tabs meet, hits
    // neither.
    for (const TabDef& t : kTabs)
        if (p.x > x + t.bandFrom && p.x < x + t.bandTo) return t.tab;
    return 0;
}

void Optioncase::focusTargets(const Game&, std::vector<FocusTarget>& out) const {
    for (const TabDef& t : kTabs)
        out.push_back({{x + t.bandFrom, y + kBandTop, x + t.bandTo, y + kBandBottom}});
}

void Optioncase::pressed(Game& game, int point) {
    const int tab = tabAt(game.touchPos(point));
    // A press outside the tabs or on the selected one changes nothing and makes no sound. This
    // also keeps 0 out of highlight_, which drawTab relies on.
    if (tab == 0 || tab == highlight_) return;
    highlight_ = tab;
    playSound(game, "sound_togglestuff");
}

Rect Optioncase::bbox(const Game& game) const {
    // Starts from the tabs' left edge and top, which lie 10 left of x and 48 above y. The image,
    // drawn from its origin, can then only push the right and bottom edges outwards.
    Rect r{x + kTabs.front().bandFrom, y + kBandTop, x + kValueAt, y + kPanelBottom};
    if (const ImageAsset* img = game.assets().image(image)) {
        r.right = std::max(r.right, x - img->origin.x + img->width());
        r.bottom = std::max(r.bottom, y - img->origin.y + img->height());
    }
    return r;
}

void Optioncase::drawTab(Draw& d, int tab) const {
    // Needs a tab from 1 to 3; 0, which tabAt returns for no tab, would index before the table.
    const TabDef& t = kTabs[tab - 1];
    d.image(tab == highlight_ ? "spr_highlight" : "spr_not_highlight", x + t.offset,
            y + kTabImageY);
    d.text(kFont, x + t.offset, y + kTabLabelY, t.label, pageStyle(HAlign::Left));
}

void Optioncase::draw(Game& game, Draw& d) {
    d.image(image, x, y);
    d.image("bordermain2", x + kBorderAt, y);
    // The unselected tabs first, right to left, so the selected one lies on top.
    for (int tab = kCredits; tab >= kStatistics; --tab)
        if (tab != highlight_) drawTab(d, tab);
    drawTab(d, highlight_);
    switch (highlight_) {
        case kStatistics:
            drawStatistics(game, d);
            break;
        case kAchievements:
            drawAchievements(game, d);
            break;
        default:
            drawCredits(d);
            break;
    }
}

void Optioncase::drawStatistics(Game& game, Draw& d) const {
    const Globals& g = globals(game);
    const std::array<std::pair<const char*, std::string>, 8> rows{{
        {"Goals scored", whole(g.goalsscored)},
        {"Goals against", whole(g.goalsletin)},
        {"Matches played", whole(g.gamesplayed)},
        {"Matches won", whole(g.gameswon)},
        {"Matches lost", whole(g.gameslost)},
        {"Tournaments played", whole(g.tournamentsplayed)},
        {"Tournaments won", whole(g.tournamentswon)},
        {"Time played", playTimeText(g.playtime)},
    }};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        d.text(kFont, x, y + kRowY[i], rows[i].first, pageStyle(HAlign::Left));
        d.text(kFont, x + kValueAt, y + kRowY[i], rows[i].second, pageStyle(HAlign::Right));
    }
}

void Optioncase::drawAchievements(Game& game, Draw& d) const {
    const Globals& g = globals(game);
    // A row is ticked only when its value equals 1. The match row has no flag here but is worked
    // out from the number of wins, so it is turned into 1 or 0 first.
    const std::array<std::pair<const char*, double>, 7> rows{{
        {"Win a medal", g.wonamedal},
        {"Win the football cup", g.wontheworldcup},
        {"Score 100 goals", g.haveshow100},
        {"Win 50 matches", approxGe(g.gameswon, kWonMatchesTick) ? 1.0 : 0.0},
        {"Play for 1 hour", g.haveshowplayed},
        {"Win in insane mode", g.woninsane},
        {"Win with 100% clean goal", g.won100},
    }};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        d.text(kFont, x, y + kRowY[i], rows[i].first, pageStyle(HAlign::Left));
        d.image(rows[i].second == 1 ? "spr_checked_1" : "spr_checked", x + kValueAt, y + kRowY[i]);
    }
    const double last = y + kRowY.back();
    d.text(kFont, x, last, "Hidden achievements earned", pageStyle(HAlign::Left));
    d.text(kFont, x + kValueAt, last,
           whole(g.hiddenachievements) + "/" + std::to_string(kHiddenAchievements),
           pageStyle(HAlign::Right));
}

void Optioncase::drawCredits(Draw& d) const {
    for (const CreditLine& line : kCreditLines)
        d.text(kFont, x + kCreditsAt, y + line.y, line.text, pageStyle(HAlign::Center));
}

void Optioncase::dumpFields(nlohmann::json& out) const {
    out["highlight"] = highlight_;
}

}  // namespace aircup
