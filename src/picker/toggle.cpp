/*
 * Runs the button that switches between one and several players, and the hint that lies over the
 * picker until it is dismissed. The current image doubles as the mode: several() reads it, so it
 * has to change together with the global mult. The hint shows while that mode is on and the stored
 * mark is still 0, and meanwhile the button ignores holds and releases.
 */
#include "picker/toggle.hpp"

#include <nlohmann/json.hpp>

#include "picker/carousel.hpp"
#include "shell/globals.hpp"
#include "shell/settings.hpp"
#include "shell/store_keys.hpp"

namespace aircup {

namespace {

constexpr Color kHeldTint = Color::hex(0x00FF00);
constexpr Color kLockedTint = Color::hex(0x808080);
constexpr Color kHintCover = Color::hex(0x0000FF);
constexpr double kHintCoverAlpha = 0.7;
constexpr Vec2 kGotItBox{280, 180};
constexpr double kGotItAt = 4.0 / 5;  // of the screen's width and height
constexpr double kLabelRaise = 80;    // the label's box top above the toggle's image
constexpr const char* kKeyGotMult = "gotm";
constexpr double kInFront = -100;  // the hint covers the carousel, whose depth goes down to -1.7

}  // namespace

Vec2 gotItCentre(const Game& game) {
    const Vec2 size = game.screenSize();
    return {size.x * kGotItAt, size.y * kGotItAt};
}

// The hint's "got it", where a press dismisses it.
static Rect gotItBox(const Game& game) {
    // The box keeps its size on every screen and only its centre moves: at 1920x1080 the centre is
    // (1536, 864), so the box spans 1396 to 1676 across and 774 to 954 down.
    const Vec2 c = gotItCentre(game);
    return {c.x - kGotItBox.x / 2, c.y - kGotItBox.y / 2, c.x + kGotItBox.x / 2,
            c.y + kGotItBox.y / 2};
}

// A picker without a toggle is never blocked.
bool pickerInputBlocked(const Game& game) {
    const ToggleMultiplayer* toggle = game.find<ToggleMultiplayer>();
    return toggle && toggle->hintShowing();
}

void ToggleMultiplayer::create(Game& game) {
    depth = kInFront;
    // Scales the position in place, from the picker's design height to the real one, so running it
    // twice would scale it twice.
    y *= game.screenSize().y / kPickerDesignHeight;
    image = globals(game).mult == 1 ? kSeveralImage : kSingleImage;
    StoreAccess store(game.store());
    havegotmult_ = store->read(kSectionTutorial, kKeyGotMult, 0);
}

void ToggleMultiplayer::held(Game&, int) {
    if (!hintShowing()) tint = kHeldTint;
}

void ToggleMultiplayer::released(Game& game, int) {
    if (hintShowing()) return;
    Globals& g = globals(game);
    if (!several()) {
        image = kSeveralImage;
        g.mult = 1;
        playSound(game, "sound_togglestuff");
    } else if (g.playnumb == 1) {
        playSound(game, "sound_togglestuff");
        g.mult = 0;
        image = kSingleImage;
    }
    // With players registered the mode can no longer be left.
}

void ToggleMultiplayer::focusTargets(const Game& game, std::vector<FocusTarget>& out) const {
    constexpr int kOnlyChoice = 3;
    if (hintShowing())
        out.push_back({gotItBox(game), kOnlyChoice});
    else
        out.push_back({bbox(game)});
}

void ToggleMultiplayer::update(Game& game) {
    if (!hintShowing()) return;
    const Rect box = gotItBox(game);
    for (int p = 0; p < kTouchPoints; ++p) {
        if (!game.input().touch(p).pressed || !box.contains(game.touchPos(p))) continue;
        // The field hides the hint at once, since hintShowing reads it; the store keeps it from
        // coming back when a later toggle is created.
        havegotmult_ = 1;
        StoreAccess store(game.store());
        store->write(kSectionTutorial, kKeyGotMult, 1);
        return;
    }
}

void ToggleMultiplayer::draw(Game& game, Draw& d) {
    const Globals& g = globals(game);
    if (g.mult == 1) {
        const std::string label = "Player: " + Store::formatNumber(g.playnumb);
        // Above the image, not on it: the image is drawn after the label and would hide it.
        drawLabelText(d, x, bbox(game).top - kLabelRaise, "font9", {label});
    }
    // The locked grey wins over the held tint, so pressing a locked button does not light it up.
    const Color shown = several() && g.playnumb != 1 ? kLockedTint : tint;
    d.image(image, x, y, ImageStyle{xscale, yscale, angle, shown, alpha});
    // The hint is drawn last so that its cover also lies over the button and the label.
    if (!hintShowing()) return;
    const Vec2 size = game.screenSize();
    d.rect({0, 0, size.x, size.y}, corners(kHintCover), kHintCoverAlpha);
    d.image("spr_tutorialmult", size.x / 2, size.y / 3);
    const Vec2 c = gotItCentre(game);
    d.image("spr_gotit", c.x, c.y);
}

void ToggleMultiplayer::dumpFields(nlohmann::json& out) const {
    out["havegotmult"] = havegotmult_;
    out["hint"] = hintShowing() ? 1 : 0;
}

}  // namespace aircup
