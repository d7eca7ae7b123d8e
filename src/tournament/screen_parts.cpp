/*
 * Supplies the measures and small helpers that the drawing steps share. frameOf turns the screen
 * size into column and row positions, and the rest settle how numbers, names and flags appear.
 */
#include "tournament/screen_parts.hpp"

#include <cmath>
#include <cstdio>

#include "engine/approx.hpp"
#include "shell/globals.hpp"

namespace aircup::screen {

namespace {
constexpr double kColumnDivisor = 8.08;  // eight columns and a hundredth to spare
// This is 11/16 of the height: 742.5 on a screen 1080 high.
constexpr double kHeaderLine = 3.0 / 4 - 1.0 / 16;
}  // namespace

Frame frameOf(const Game& game) {
    const Vec2 size = game.screenSize();
    return {size.x, size.y, size.x / kColumnDivisor, size.y * kHeaderLine};
}

std::string number(double v) {
    const double whole = std::round(v);
    // Beyond a long long a number is shown as a real; the cast would be undefined.
    constexpr double kLongestWhole = 9e18;
    // The rounded value is cast, not v, because a cast cuts off the fraction and would turn a real
    // just under 2 into 1.
    if (approxEq(v, whole) && std::fabs(whole) < kLongestWhole)
        return std::to_string(static_cast<long long>(whole));
    char buf[32];
    // Six significant digits at most, with no trailing zeros: 2.5 gives "2.5".
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

void centredText(Draw& d, std::string_view font, double x, double y, std::string_view text,
                 Color color, double alpha, double scale) {
    TextStyle s;
    s.halign = HAlign::Center;
    s.valign = VAlign::Middle;
    s.xscale = s.yscale = scale;
    s.colors = corners(color);
    s.alpha = alpha;
    d.text(font, x, y, text, s);
}

bool severalPlayers(const Game& game) {
    return globals(game).playerlist.size() > 1;
}

std::string displayLabel(const Game& game, TeamName team) {
    if (severalPlayers(game) && isHuman(game, team)) {
        const auto& names = globals(game).playerteams;
        // A human nation with no entry in playerteams falls through to its own name.
        if (auto it = names.find(team.str()); it != names.end()) return it->second;
    }
    return team.str();
}

double pulseScale(const Planner& p, TeamName team) {
    // The empty name is turned away here because it would equal a bronze nation that is still
    // unknown.
    if (p.cup.finalDecided() || team.empty()) return 1;
    const bool pulsing = team == p.cup.nextFirst() || team == p.cup.nextSecond() ||
                         team == p.cup.bronze1t || team == p.cup.bronze2t;
    return pulsing ? p.msize[team] : 1;
}

}  // namespace aircup::screen
