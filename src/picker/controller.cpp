/*
 * Builds the nation picker and decides when it gives way to the tournament. createPicker lays the
 * carousel around the stored last pick; a press on the button then goes to pickNation or
 * startSeveralPlayers, and Globalwm checks the selection at each end-update. The button and the
 * drawn name both ask centredNation, so neither holds a choice of its own that could drift from
 * the ring.
 */
#include "picker/controller.hpp"

#include <nlohmann/json.hpp>

#include "achievements/unlock.hpp"
#include "engine/whole.hpp"
#include "picker/carousel.hpp"
#include "picker/pick.hpp"
#include "picker/player_name.hpp"
#include "picker/preview.hpp"
#include "picker/toggle.hpp"
#include "shell/globals.hpp"
#include "shell/menu.hpp"
#include "shell/names.hpp"
#include "shell/store_keys.hpp"
#include "tournament/catalogue.hpp"

namespace aircup {

namespace {

constexpr Color kInitialColor = Color::hex(0xFF0000);
constexpr Color kNameColor = Color::hex(0x202020);
constexpr double kInitialScale = 1.2;
constexpr double kInitialAngle = 1;
constexpr double kInitialAbove = 15;  // the initial at H / 4 - 15
constexpr double kNameBelow = 86;     // the name at H / 4 + 86
constexpr std::size_t kShownNameLength = 15;
constexpr Color kCannotStartTint = Color::hex(0x808080);

// Placed for a picker 1080 high; each entity scales its own height.
constexpr double kCarouselY = 700;
constexpr Vec2 kPickButtonPos{1660, 190};
constexpr Vec2 kTogglePos{1660, 470};
constexpr Vec2 kLabelPos{960, 70};

// Only heights scale: on a screen 720 high the factor is 2/3, so the pick button's 190 becomes
// about 127 while its x stays 1660.
double heightFactor(const Game& game) {
    return game.screenSize().y / kPickerDesignHeight;
}

}  // namespace

void Globalwm::create(Game& game) {
    Globals& g = globals(game);
    g.playname.clear();
    g.playname2.clear();
    g.skilllevel2.clear();
    for (const Nation& n : kCatalogue) {
        const std::string name(n.name);
        // Empty image names get no key. One would match a carousel entry whose image is still
        // empty, and centredNation would return that nation instead of falling back to the entry's
        // own.
        if (const std::string large = largePaddleImage(name); !large.empty())
            g.playname[large] = name;
        if (const std::string small = smallPaddleImage(name); !small.empty())
            g.playname2[small] = name;
        g.skilllevel2[name] = n.skilllevel2;
    }
    // Must be empty before the first end-update: a leftover list as long as playnumb would send
    // the new picker straight to the tournament.
    g.playerlist.clear();
    g.playerteams.clear();
}

void Globalwm::endUpdate(Game& game) {
    centred_ = centredNation(game);
    const Globals& g = globals(game);
    // Leaves only on equality, so playnumb has to differ from the list's size while players are
    // still choosing.
    if (static_cast<double>(g.playerlist.size()) == g.playnumb) game.gotoScreen(kTournamentScreen);
}

void Globalwm::drawBegin(Game& game, Draw& d) {
    drawBackdrop(game, d);
}

void Globalwm::draw(Game& game, Draw& d) {
    const std::string nation = centredNation(game);
    if (nation.empty()) return;
    const Vec2 size = game.screenSize();
    TextStyle initial;
    initial.halign = HAlign::Center;
    initial.xscale = initial.yscale = kInitialScale;
    initial.angle = kInitialAngle;
    initial.colors = corners(kInitialColor);
    d.text("font0", size.x / 2, size.y / 4 - kInitialAbove, firstCharacters(nation, 1), initial);
    TextStyle name;
    name.halign = HAlign::Center;
    name.colors = corners(kNameColor);
    d.text("font0", size.x / 2, size.y / 4 + kNameBelow, firstCharacters(nation, kShownNameLength),
           name);
}

void Globalwm::dumpFields(nlohmann::json& out) const {
    out["centred"] = centred_;
}

bool Pickbutton::grey() const {
    // The tint doubles as the state, so the answer dates from the latest beginUpdate.
    return tint == kCannotStartTint;
}

void Pickbutton::focusTargets(const Game& game, std::vector<FocusTarget>& out) const {
    if (!pickerInputBlocked(game)) out.push_back({bbox(game)});
}

void Pickbutton::dumpFields(nlohmann::json& out) const {
    out["grey"] = grey() ? 1 : 0;
}

void Pickbutton::create(Game& game) {
    image = "pickbutton";
    y *= heightFactor(game);
}

void Pickbutton::beginUpdate(Game& game) {
    const Globals& g = globals(game);
    // With mult at 1, a playnumb of 2 greys the button and 3 clears it.
    tint = g.mult == 1 && g.playnumb < 3 ? kCannotStartTint : kWhite;
}

void Pickbutton::pressed(Game& game, int) {
    if (pickerInputBlocked(game)) return;
    if (globals(game).mult == 1) {
        startSeveralPlayers(game);
    } else {
        pickNation(game, centredNation(game));
    }
}

void Pickbutton::screenEnd(Game& game) {
    // Also when the picker is left by the Back key.
    if (globals(game).rando == 1) show_achievements(game, "Not the usual group", true);
}

void Pickerlabel::create(Game& game) {
    image = "pickerlabel";
    y *= heightFactor(game);
}

void createPicker(Game& game) {
    game.spawn<Globalwm>(0, 0);
    const double w = game.screenSize().x;
    const double spacing = carouselPeriod(game) / kCarouselEntities;
    double m = kDefaultLastPick;
    {
        StoreAccess store(game.store());
        m = store->read(kSectionLastPick, kKeyLastPick, kDefaultLastPick);
    }
    const int mid = wholeWithin(m, 0, kNations - 1);
    for (int i = 0; i < kCarouselEntities; ++i) {
        // Offsets run from -3 to 3, so the fourth entry starts at the centre with the last pick.
        // Near the catalogue's ends the sum leaves the range, as -3 does for mid 0, and
        // ObjectPicker's constructor wraps it.
        const int offset = i - kCarouselEntities / 2;
        game.spawn<ObjectPicker>(w / 2 + offset * spacing, kCarouselY, mid + offset);
    }
    // Before the pick button: the Back key's restart is what the picker answers.
    game.spawn<Planner2>(0, 0);
    game.spawn<Pickbutton>(kPickButtonPos.x, kPickButtonPos.y);
    game.spawn<ToggleMultiplayer>(kTogglePos.x, kTogglePos.y);
    game.spawn<Pickerlabel>(kLabelPos.x, kLabelPos.y);
}

}  // namespace aircup
