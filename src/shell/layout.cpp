#include "shell/layout.hpp"

#include <algorithm>
#include <cmath>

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
    for (const StoredGlobal& k : keys)
        g.*k.field = store.read(k.section, k.key, k.fallback);
}

void setLayoutWidth(Game& game, double width) {
    Globals& g = globals(game);
    const double aspect = g.swidth > 0 ? g.sheight / g.swidth : 9.0 / 16.0;
    g.res = width == kLowWidth ? 1 : 2;
    g.playwidth = width;
    g.canvaswidth = width;
    g.canvasheight = units(aspect * width);
}

void chooseLayout(Game& game) {
    Globals& g = globals(game);
    const double a = g.sheight / g.swidth;
    const double tournament = units(std::clamp(a * kHighWidth, kTournamentMinHeight, kMaxHeight));
    const double picker = units(std::clamp(a * kHighWidth, kPickerMinHeight, kMaxHeight));
    auto useWidth = [&](double width) {
        setLayoutWidth(game, width);
        game.setScreenSize(kPitchScreen, {width, units(a * width)});
        game.setScreenSize(kTournamentScreen, {kHighWidth, tournament});
        game.setScreenSize(kPickerScreen, {kHighWidth, picker});
    };
    if ((g.res == 0 && g.swidth <= kLowWidth) || g.res == 1) useWidth(kLowWidth);
    // The first branch leaves res at 1, so at most one of the two applies.
    if ((g.res == 0 && g.swidth > kLowWidth) || g.res == 2) useWidth(kHighWidth);
    g.mheight = tournament;
}

void mainMenuEntry(Game& game) {
    Globals& g = globals(game);
    {
        StoreAccess store(game.store());
        readStored(*store, g, kSettingKeys);
        readStored(*store, g, kStatisticKeys);
    }
    if (g.playsec == 0) g.playsec = 25;

    const Vec2 display = game.display();
    g.swidth = display.x;
    g.sheight = display.y;
    // Portrait: start again until the display is turned; the rest still runs this time.
    if (g.swidth < g.sheight) game.restart();
    if (g.swidth > 0 && g.sheight > 0) chooseLayout(game);
}

}  // namespace aircup
