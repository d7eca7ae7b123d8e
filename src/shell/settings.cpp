/*
 * Runs the settings screen: five controls that change a global when pressed, and a back button
 * that saves the values. A press reaches a control's act, which steps the value in Globals;
 * drawing reads the global again and turns it into text or stars, so no control holds a copy that
 * could go stale. Settingsback notes the values at its creation and compares against them in
 * screenEnd, so it has to exist before a control is first pressed.
 */
#include "shell/settings.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/approx.hpp"
#include "shell/globals.hpp"
#include "shell/layout.hpp"
#include "shell/menu.hpp"
#include "shell/names.hpp"
#include "shell/store_keys.hpp"

namespace aircup {

namespace {

// Match lengths in seconds, each followed by the next one; 5 and 10 lead into the cycle.
constexpr std::array<std::pair<double, double>, 10> kMatchLengthCycle{{
    {5, 10},
    {10, 15},
    {15, 20},
    {20, 25},
    {25, 30},
    {30, 45},
    {45, 60},
    {60, 120},
    {120, 300},
    {300, 15},
}};
constexpr double kSecondsPerMinute = 60;

// Ties the end of the table to the longest match, so that length too has a successor, 15, and a
// press on it does not get stuck.
static_assert(kMatchLengthCycle.back().first == kLongestMatch);

constexpr double kDifficultyStep = 0.5;

constexpr double kStarUnit = 200;       // rating per full star
constexpr double kHalfStarFrom = 50;    // into a star's 200, where it shows half
constexpr double kFullStarFrom = 150;   // and where it shows full
constexpr double kStarSpacing = 66.75;  // a quarter of a large paddle image's width
constexpr int kStars = 5;
constexpr double kFallbackStarSize = 60;

// The label box: white box 5 wider than its text on each side, frame 5 wide (4 above).
constexpr double kBoxPadding = 5;
constexpr double kFrameSide = 5, kFrameTop = 4;
constexpr Corners kFrameColors = {Color::hex(0x000000), Color::hex(0xFF0000), Color::hex(0x008000),
                                  Color::hex(0xFFA040)};
constexpr double kLabelOverlap = 15;  // the box's top above the control image's lower edge
constexpr double kBoxGap = 8;         // between the star box and the difficulty name under it
constexpr Color kLabelColor = kBlack;
constexpr const char* kLabelFont = "font0";
constexpr const char* kResolutionFont = "font9";
constexpr const char* kNumberFont = "playfont_low";
constexpr const char* kCaptionFont = "font3";
constexpr Color kCaptionColor = Color::hex(0x1F3F8F);
constexpr double kCaptionGap = 12;

constexpr double kControlsY = 430;
constexpr std::array<double, 5> kControlsX{260, 610, 960, 1310, 1660};
constexpr Vec2 kBackPos{960, 900};

TextStyle labelStyle(HAlign halign = HAlign::Center) {
    TextStyle s;
    s.halign = halign;
    s.valign = VAlign::Middle;
    s.colors = corners(kLabelColor);
    return s;
}

// True for half steps inside the range: 2.5 / 0.5 gives 5, a whole number, while 2.3 gives 4.6 and
// fails.
bool onDifficultyGrid(double dif) {
    const double steps = dif / kDifficultyStep;
    return approxGe(dif, kEasiest) && approxLe(dif, kHardest) && approxEq(steps, std::round(steps));
}

}  // namespace

// Looks the length up with the tolerance: 25 gives 30, 300 wraps to 15, and 40, which has no
// entry, stays 40.
double nextMatchLength(double playsec) {
    for (auto [from, to] : kMatchLengthCycle)
        if (approxEq(playsec, from)) return to;
    return playsec;
}

double nextDifficulty(double dif) {
    if (!onDifficultyGrid(dif)) return dif;
    // The wrap has to come before the step, which would carry the value past kHardest.
    if (approxEq(dif, kHardest)) return kEasiest;
    // Rounding to a whole step first drops any tiny error in the value, so presses do not add it
    // up: 2.5 is step 5, and 5 * 0.5 + 0.5 = 3.
    return std::round(dif / kDifficultyStep) * kDifficultyStep + kDifficultyStep;
}

// Below 60 the number is in seconds, from 60 on in minutes: 45 stays 45, 60 becomes 1 and 120
// becomes 2. The limit must match the one in matchLengthUnit, or number and unit would disagree.
std::string matchLengthNumber(double playsec) {
    const double shown =
        approxLt(playsec, kSecondsPerMinute) ? playsec : playsec / kSecondsPerMinute;
    return Store::formatNumber(shown);
}

std::string_view matchLengthUnit(double playsec) {
    return approxLt(playsec, kSecondsPerMinute) ? " sec" : " min";
}

std::string_view difficultyName(double dif) {
    if (approxLt(dif, 1)) return "Beginner";
    if (approxLe(dif, 1.5)) return "Easy";
    if (approxLe(dif, 3)) return "Normal";
    if (approxLe(dif, 4)) return "Hard";
    return "Insane";
}

// The refusal is tested first because res is still 1 then and would pick the second pair. The
// views point at string literals, so they stay valid after the return.
std::vector<std::string_view> resolutionLines(double res, bool refused) {
    if (refused) return {"High resolution not", "supported by device"};
    if (res == 1) return {"Lower resolution", "Great performance"};
    return {"Higher resolution", "Good performance"};
}

// Difficulty 2.5 makes r 500: stars 0 and 1 are past their full marks of 150 and 350, star 2 falls
// between 450 and 550 and shows half, and stars 3 and 4 are empty.
std::string_view starImage(double r, int k) {
    if (approxLt(r, kStarUnit * k + kHalfStarFrom)) return "emptystar";
    if (approxLt(r, kStarUnit * k + kFullStarFrom)) return "halfstar";
    return "star";
}

Rect drawLabelBox(Draw& d, double cx, double top, Vec2 content) {
    const Rect box{cx - content.x / 2 - kBoxPadding, top, cx + content.x / 2 + kBoxPadding,
                   top + content.y};
    // The frame is one larger rectangle, so it must be drawn before the white box that covers its
    // middle. Content 100 wide at cx 610 gives a box from 555 to 665 and a frame from 550 to 670.
    d.rect({box.left - kFrameSide, box.top - kFrameTop, box.right + kFrameSide,
            box.bottom + kFrameSide},
           kFrameColors);
    d.rect(box, corners(kWhite));
    return box;
}

void drawLabelText(Draw& d, double cx, double top, std::string_view font,
                   const std::vector<std::string_view>& lines) {
    // All lines are measured before anything is drawn, since the box lies under the text and needs
    // the widest line and the sum of the heights.
    Vec2 content;
    std::vector<double> heights;
    for (std::string_view line : lines) {
        const Vec2 s = d.textSize(font, line);
        content.x = std::max(content.x, s.x);
        content.y += s.y;
        heights.push_back(s.y);
    }
    const Rect box = drawLabelBox(d, cx, top, content);
    double y = box.top;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The style aligns text to its middle, so each line is placed half its own height below
        // the running top.
        d.text(font, cx, y + heights[i] / 2, lines[i], labelStyle());
        y += heights[i];
    }
}

double labelTop(const Game& game, const Entity& control) {
    return control.bbox(game).bottom - kLabelOverlap;
}

SettingControl::SettingControl(std::string type, std::string_view caption)
    : Button(std::move(type), kSettingsHeldTint, ActsOn::Press), caption_(caption) {
    // The parameter hides the accessor of the same name and has already been moved from, so the
    // name is read back through this.
    image = this->type();
}

void SettingControl::draw(Game& game, Draw& d) {
    TextStyle style;
    style.halign = HAlign::Center;
    style.valign = VAlign::Bottom;
    style.colors = corners(kCaptionColor);
    d.text(kCaptionFont, x, bbox(game).top - kCaptionGap, caption_, style);
    Entity::draw(game, d);
    // The label comes after the image because it overlaps the image's lower edge.
    drawLabel(game, d);
}

void Playduration::act(Game& game, int) {
    Globals& g = globals(game);
    g.playsec = nextMatchLength(g.playsec);
    playSound(game, "sound_togglestuff");
}

void Playduration::drawLabel(Game& game, Draw& d) {
    const double playsec = globals(game).playsec;
    const std::string number = matchLengthNumber(playsec);
    const std::string_view unit = matchLengthUnit(playsec);
    // Number and unit have different fonts, so they are measured apart and centred as one group:
    // widths 40 and 60 at x 260 start the number at 210 and the unit at 250.
    const Vec2 n = d.textSize(kNumberFont, number);
    const Vec2 u = d.textSize(kLabelFont, unit);
    const Rect box = drawLabelBox(d, x, labelTop(game, *this), {n.x + u.x, std::max(n.y, u.y)});
    const double mid = (box.top + box.bottom) / 2;
    const double left = x - (n.x + u.x) / 2;
    d.text(kNumberFont, left, mid, number, labelStyle(HAlign::Left));
    d.text(kLabelFont, left + n.x, mid, unit, labelStyle(HAlign::Left));
}

void Difficultybutton::act(Game& game, int) {
    Globals& g = globals(game);
    g.dif = nextDifficulty(g.dif);
    playSound(game, "sound_togglestuff");
}

void Difficultybutton::drawLabel(Game& game, Draw& d) {
    const double r = globals(game).dif * kStarUnit;
    Vec2 star{kFallbackStarSize, kFallbackStarSize};
    // Without the star image the fallback still gives the box a size: 66.75 * 4 + 60 = 327 wide.
    if (const ImageAsset* img = game.assets().image("star")) star = {img->width(), img->height()};
    const double top = labelTop(game, *this);
    const Rect box = drawLabelBox(d, x, top, {kStarSpacing * (kStars - 1) + star.x, star.y});
    // Subtracting 2 from k centres the row: star 0 lies 133.5 left of x and star 4 as far to the
    // right.
    for (int k = 0; k < kStars; ++k)
        d.image(starImage(r, k), x + (k - (kStars - 1) / 2.0) * kStarSpacing,
                (box.top + box.bottom) / 2);
    // Adds the star box's lower frame and the name box's upper one to the gap, so 8 units stay
    // clear between the two frames.
    drawLabelText(d, x, box.bottom + kFrameSide + kFrameTop + kBoxGap, kLabelFont,
                  {difficultyName(globals(game).dif)});
}

void Randomgroupsbutton::act(Game& game, int) {
    Globals& g = globals(game);
    g.rando = nextRandomGroups(g.rando);
    playSound(game, "sound_togglestuff");
}

void Randomgroupsbutton::drawLabel(Game& game, Draw& d) {
    drawLabelText(d, x, labelTop(game, *this), kLabelFont,
                  {globals(game).rando == 1 ? "Yes" : "No"});
}

void Resolutionbutton::act(Game& game, int) {
    Globals& g = globals(game);
    const bool small = g.res == numbers(Layout::Small).res;
    // A display no wider than the small layout cannot show the large one.
    if (small && g.swidth <= numbers(Layout::Small).width) {
        // The layout stays as it is; while this timer is above zero, refusing() swaps the label's
        // text.
        timers[kRefusalTimer] = kRefusalFrames;
        playSound(game, "sound_cant");
        return;
    }
    // Moves res, playwidth and the canvas together. The screen sizes stay until chooseLayout runs
    // at the next main menu entry.
    setLayout(game, small ? Layout::Large : Layout::Small);
    playSound(game, "sound_togglestuff");
}

void Resolutionbutton::drawLabel(Game& game, Draw& d) {
    drawLabelText(d, x, labelTop(game, *this), kResolutionFont,
                  resolutionLines(globals(game).res, refusing()));
}

void Resolutionbutton::dumpFields(nlohmann::json& out) const {
    out["refusing"] = refusing() ? 1 : 0;
}

void Soundbutton::act(Game& game, int) {
    Globals& g = globals(game);
    g.mute = nextMute(g.mute);
    playSound(game, "sound_togglestuff");  // heard only when sound just came on
}

void Soundbutton::drawLabel(Game& game, Draw& d) {
    drawLabelText(d, x, labelTop(game, *this), kLabelFont,
                  {globals(game).mute == 1 ? "Off" : "On"});
}

void Settingsback::act(Game& game, int) {
    playSound(game, "sound_click");
    game.gotoScreen(kMainMenuScreen);
}

void Settingsback::drawBegin(Game& game, Draw& d) {
    drawBackdrop(game, d);
}

void Settingsback::create(Game& game) {
    image = "settingsback";
    // Filled in the order of kSettingKeys, with "mult" included, because screenEnd looks values up
    // by the same index.
    for (const StoredGlobal& k : kSettingKeys)
        begun_.push_back(globals(game).*k.field);
}

void Settingsback::screenEnd(Game& game) {
    Globals& g = globals(game);
    // Until the store has read the file, the settings the player left alone are only defaults,
    // and written back they would replace the player's own: then only the changes are written.
    // The access may be the one that reads the file and catches the settings up, so the values
    // to write are taken first.
    const bool known = game.store().known();
    std::vector<std::pair<const StoredGlobal*, double>> changes;
    for (std::size_t i = 0; i < std::size(kSettingKeys); ++i) {
        const StoredGlobal& k = kSettingKeys[i];
        const double v = g.*k.field;
        // "mult" is left out because the picker chooses it, not this screen. With the store known,
        // the others are written even if unchanged; otherwise a value cycled back to where it
        // began counts as untouched.
        if (std::string_view(k.key) != "mult" && (known || v != begun_[i]))
            changes.emplace_back(&k, v);
    }
    StoreAccess store(game.store());
    for (const auto& [k, v] : changes) {
        store->write(k->section, k->key, v);
        // Puts the player's choice back in case opening the store reloaded the globals. If the
        // length went from 25 to 30 and the file holds 60, the reload sets 60 and this restores
        // 30.
        g.*k->field = v;
    }
}

void createSettings(Game& game) {
    game.random().reseedFromClock();
    game.spawn<Playduration>(kControlsX[0], kControlsY);
    game.spawn<Difficultybutton>(kControlsX[1], kControlsY);
    game.spawn<Randomgroupsbutton>(kControlsX[2], kControlsY);
    game.spawn<Resolutionbutton>(kControlsX[3], kControlsY);
    game.spawn<Soundbutton>(kControlsX[4], kControlsY);
    game.spawn<Settingsback>(kBackPos.x, kBackPos.y);
}

}  // namespace aircup
