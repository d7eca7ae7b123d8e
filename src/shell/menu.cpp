#include "shell/menu.hpp"

#include <nlohmann/json.hpp>

#include "engine/approx.hpp"
#include "shell/globals.hpp"
#include "shell/layout.hpp"
#include "shell/names.hpp"
#include "shell/screenshot.hpp"

namespace aircup {

namespace {

constexpr double kBadgeStep = 1.0 / 75;
constexpr double kBadgeSmallest = 0.6, kBadgeLargest = 1;
constexpr double kRockStep = 1.2, kRockLimit = 20;
constexpr double kSecondHeadlineOffset = 383, kSecondHeadlineScale = 2;
constexpr int kGlossPeriodFrames = 150;

// The menu's layout on its 1920 x 1080 design.
constexpr Vec2 kPlayPos{960, 580}, kSettingsPos{960, 790};
constexpr Vec2 kHeadlinePos{680, 150}, kBadgePos{1660, 180}, kTrophyPos{330, 650};
constexpr Vec2 kPanelPos{1300, 540};
constexpr Vec2 kNoticePos{960, 1050};
constexpr Color kNoticeColor = Color::hex(0x8B0000);
constexpr const char* kNoticeFont = "font4";

// A soft sky from top to bottom behind the menus, so dark texts read on every screen.
constexpr Color kSkyTop = Color::hex(0xE8F1FA), kSkyBottom = Color::hex(0xA9CBEA);

}  // namespace

void Playbutton::create(Game& game) {
    image = "playbutton";
    mainMenuEntry(game);
}

void Playbutton::gameStart(Game& game) {
    globals(game).canpick.clear();
}

void Playbutton::act(Game& game, int) {
    Globals& g = globals(game);
    g.canpick.clear();
    g.playnumb = 1;
    playSound(game, "sound_click");
    game.gotoScreen(kPickerScreen);
}

void Settingsbutton::act(Game& game, int) {
    playSound(game, "sound_click");
    game.gotoScreen(kSettingsScreen);
}

void Headline::create(Game&) {
    image = "Headline";
}

void drawBackdrop(Game& game, Draw& d) {
    const Vec2 size = game.screenSize();
    d.rect({0, 0, size.x, size.y}, {kSkyTop, kSkyTop, kSkyBottom, kSkyBottom});
}

void Headline::drawBegin(Game& game, Draw& d) {
    drawBackdrop(game, d);
}

void Headline::draw(Game& game, Draw& d) {
    Entity::draw(game, d);
    d.image("Headline2", x + kSecondHeadlineOffset, y,
            ImageStyle{kSecondHeadlineScale, kSecondHeadlineScale, 0, kWhite, 1});
}

void Obj2014::create(Game&) {
    image = "obj2014";
}

void Obj2014::update(Game&) {
    // The turns are tested after the step and with the tolerance, so the scale turns at 0.6
    // exactly even though thirty steps of 1/75 leave it a hair above.
    if (shrinking_) {
        xscale -= kBadgeStep;
        if (approxLe(xscale, kBadgeSmallest)) shrinking_ = false;
    } else {
        xscale += kBadgeStep;
        if (approxGe(xscale, kBadgeLargest)) shrinking_ = true;
    }
    yscale = xscale;
    if (rising_) {
        angle += kRockStep;
        if (approxGe(angle, kRockLimit)) rising_ = false;
    } else {
        angle -= kRockStep;
        if (approxLe(angle, -kRockLimit)) rising_ = true;
    }
}

void Obj2014::dumpFields(nlohmann::json& out) const {
    out["shrinking"] = shrinking_ ? 1 : 0;
    out["rising"] = rising_ ? 1 : 0;
}

void Shinyexperiment::create(Game&) {
    image = "shinyexperiment";
}

void Shinyexperiment::draw(Game& game, Draw& d) {
    const double phase =
        static_cast<double>(game.frameCount() % kGlossPeriodFrames) / kGlossPeriodFrames;
    d.shiny(image, x, y, phase, ImageStyle{xscale, yscale, angle, tint, alpha});
}

void Savenotice::create(Game& game) {
    text_ = "Progress is not being saved: " + game.store().notSaving();
}

void Savenotice::draw(Game&, Draw& d) {
    TextStyle style;
    style.halign = HAlign::Center;
    style.valign = VAlign::Bottom;
    style.colors = corners(kNoticeColor);
    d.text(kNoticeFont, x, y, text_, style);
}

void Savenotice::dumpFields(nlohmann::json& out) const {
    out["text"] = text_;
}

void createMainMenu(Game& game, void (*spawnPanel)(Game&, Vec2)) {
    // The Play button comes first: its creation loads the settings the others rely on.
    game.spawn<Playbutton>(kPlayPos.x, kPlayPos.y);
    game.spawn<Settingsbutton>(kSettingsPos.x, kSettingsPos.y);
    game.spawn<Headline>(kHeadlinePos.x, kHeadlinePos.y);
    game.spawn<Obj2014>(kBadgePos.x, kBadgePos.y);
    game.spawn<Shinyexperiment>(kTrophyPos.x, kTrophyPos.y);
    // The lifetime statistics stand beside the buttons, where a player looks after a cup.
    spawnPanel(game, kPanelPos);
    if (!game.store().notSaving().empty()) game.spawn<Savenotice>(kNoticePos.x, kNoticePos.y);
    ensureScreenshotTaker(game);
    Globals& g = globals(game);
    g.achieveturn.clear();
    game.random().reseedFromClock();
}

}  // namespace aircup
