#include "shell/menu.hpp"

#include <nlohmann/json.hpp>

#include "achievements/stats.hpp"
#include "engine/approx.hpp"
#include "shell/globals.hpp"
#include "shell/layout.hpp"
#include "shell/screenshot.hpp"

namespace aircup {

namespace {

constexpr double kBadgeStep = 1.0 / 75;
constexpr double kBadgeSmallest = 0.6, kBadgeLargest = 1;
constexpr double kRockStep = 1.2, kRockLimit = 20;
constexpr double kSecondHeadlineOffset = 383, kSecondHeadlineScale = 2;
constexpr int kGlossPeriodFrames = 150;

void drawLabel(Game& game, Draw& d, const Entity& e, std::string_view label) {
    const Rect box = e.bbox(game);
    TextStyle style;
    style.halign = HAlign::Center;
    style.valign = VAlign::Middle;
    style.colors = corners(Color::hex(0xFFFFFF));
    d.text("font0", (box.left + box.right) / 2, (box.top + box.bottom) / 2, label, style);
}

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
    game.gotoScreen("wcpick");
}

void Playbutton::draw(Game& game, Draw& d) {
    Entity::draw(game, d);
    drawLabel(game, d, *this, "Play");
}

void Settingsbutton::act(Game& game, int) {
    playSound(game, "sound_click");
    game.gotoScreen("wcsettings");
}

void Settingsbutton::draw(Game& game, Draw& d) {
    Entity::draw(game, d);
    drawLabel(game, d, *this, "Settings");
}

void Headline::create(Game&) {
    image = "Headline";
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

void createMainMenu(Game& game) {
    // The Play button comes first: its creation loads the settings the others rely on.
    game.spawn<Playbutton>(960, 640);
    game.spawn<Settingsbutton>(960, 840);
    game.spawn<Headline>(560, 150);
    game.spawn<Obj2014>(1560, 330);
    game.spawn<Shinyexperiment>(420, 700);
    // The lifetime statistics stand beside the buttons, where a player looks after a cup.
    game.spawn<Optioncase>(1290, 620);
    ensureScreenshotTaker(game);
    Globals& g = globals(game);
    g.achieveturn.clear();
    game.random().reseedFromClock();
}

}  // namespace aircup
