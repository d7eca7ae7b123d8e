#include "shell/layout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/whole.hpp"
#include "shell/globals.hpp"
#include "shell/names.hpp"
#include "shell/store_keys.hpp"

namespace aircup {

namespace {

constexpr double kPickerMinHeight = 1060, kTournamentMinHeight = 1000, kMaxHeight = 1400;

// Screen sizes are whole units; fractional heights round to the nearest.
double units(double v) {
    return std::round(v);
}

}  // namespace

void readStored(const Store& store, Globals& g, std::span<const StoredGlobal> keys) {
    for (const StoredGlobal& k : keys) {
        const double v = within(store.read(k.section, k.key, k.fallback), k.lowest, k.highest);
        g.*k.field = k.whole ? std::round(v) : v;
    }
}

Layout layoutOf(const Game& game) {
    return globals(game).playwidth == numbers(Layout::Small).width ? Layout::Small : Layout::Large;
}

void setLayout(Game& game, Layout layout) {
    Globals& g = globals(game);
    const double aspect = g.swidth > 0 ? g.sheight / g.swidth : 9.0 / 16.0;
    const double width = numbers(layout).width;
    g.res = numbers(layout).res;
    g.playwidth = width;
    g.canvaswidth = width;
    g.canvasheight = units(aspect * width);
}

void chooseLayout(Game& game) {
    Globals& g = globals(game);
    const double a = g.sheight / g.swidth;
    const double tournament = units(std::clamp(a * kDesignWidth, kTournamentMinHeight, kMaxHeight));
    const double picker = units(std::clamp(a * kDesignWidth, kPickerMinHeight, kMaxHeight));
    auto use = [&](Layout layout) {
        setLayout(game, layout);
        const double width = numbers(layout).width;
        game.setScreenSize(kPitchScreen, {width, units(a * width)});
        game.setScreenSize(kTournamentScreen, {kDesignWidth, tournament});
        game.setScreenSize(kPickerScreen, {kDesignWidth, picker});
    };
    // res 0 lets the display choose: the small layout up to its width.
    const double smallWidth = numbers(Layout::Small).width;
    if ((g.res == 0 && g.swidth <= smallWidth) || g.res == numbers(Layout::Small).res)
        use(Layout::Small);
    // The first branch leaves res at the small layout's, so at most one of the two applies.
    if ((g.res == 0 && g.swidth > smallWidth) || g.res == numbers(Layout::Large).res)
        use(Layout::Large);
    g.mheight = tournament;
}

namespace {

void readStoredGlobals(const Store& store, Globals& g) {
    readStored(store, g, kSettingKeys);
    readStored(store, g, kStatisticKeys);
    if (g.playsec == 0) g.playsec = kDefaultMatchSeconds;
}

}  // namespace

void catchUpWithStore(Game& game, const Store& store) {
    Globals& g = globals(game);
    const double mult = g.mult, res = g.res;
    readStoredGlobals(store, g);
    g.mult = mult;
    g.res = res;
}

void mainMenuEntry(Game& game) {
    Globals& g = globals(game);
    {
        StoreAccess store(game.store());
        readStoredGlobals(*store, g);
    }

    const Vec2 display = game.display();
    g.swidth = display.x;
    g.sheight = display.y;
    // Portrait: start again until the display is turned; the rest still runs this time.
    if (g.swidth < g.sheight) game.restart();
    if (g.swidth > 0 && g.sheight > 0) chooseLayout(game);
}

}  // namespace aircup
