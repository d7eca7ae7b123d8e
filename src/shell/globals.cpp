#include "shell/globals.hpp"

#include <nlohmann/json.hpp>

#include "engine/fields.hpp"
#include "shell/layout.hpp"
#include "shell/store_keys.hpp"

namespace aircup {

namespace {

// Every global by its name, for the dump and the snapshot alike. The banner queue is kept as
// entity ids by the snapshot only: the dump shows the banners' texts instead.
// What a game could have saved: the settings as the store reads them, the display and layout
// sizes a screen can have, counts that are counts. The rest of the numbers are flags and totals,
// which any finite number leaves sound.
constexpr Range kSizes{0, kLargestScreen};
constexpr Range kDisplay{0, 1e5};  // pixels
constexpr Range kMostPlayers{1, 64};

bool layoutWidth(const double& w) {
    for (const LayoutNumbers& l : kLayouts)
        if (w == l.width) return true;
    return false;
}

constexpr auto kGlobalFields = fieldTable<Globals>(
    field("playsec", &Globals::playsec).within(0, kLongestMatch),
    field("dif", &Globals::dif).within(kEasiest, kHardest), field("rando", &Globals::rando),
    field("mult", &Globals::mult), field("res", &Globals::res).within(0, 2),
    field("mute", &Globals::mute), field("swidth", &Globals::swidth).within(kDisplay),
    field("sheight", &Globals::sheight).within(kDisplay),
    field("playwidth", &Globals::playwidth).checkedBy(layoutWidth),
    field("mheight", &Globals::mheight).within(kSizes),
    field("canvaswidth", &Globals::canvaswidth).within(kSizes),
    field("canvasheight", &Globals::canvasheight).within(kSizes),
    field("gamesplayed", &Globals::gamesplayed), field("goalsscored", &Globals::goalsscored),
    field("goalsletin", &Globals::goalsletin), field("playtime", &Globals::playtime),
    field("tournamentswon", &Globals::tournamentswon), field("gameswon", &Globals::gameswon),
    field("gameslost", &Globals::gameslost),
    field("tournamentsplayed", &Globals::tournamentsplayed),
    field("haveshow100", &Globals::haveshow100), field("haveshowmat", &Globals::haveshowmat),
    field("haveshowplayed", &Globals::haveshowplayed),
    field("wontheworldcup", &Globals::wontheworldcup), field("wonamedal", &Globals::wonamedal),
    field("woninsane", &Globals::woninsane), field("won100", &Globals::won100),
    field("hiddenachievements", &Globals::hiddenachievements),
    field("havescoredfirstgoal", &Globals::havescoredfirstgoal),
    field("playnumb", &Globals::playnumb).within(kMostPlayers),
    field("playtutorial", &Globals::playtutorial),
    field("haveshownzoomtut", &Globals::haveshownzoomtut),
    field("largestplayed", &Globals::largestplayed).within(kCounts),
    field("lowestplayed", &Globals::lowestplayed).within(kCounts),
    field("clean100", &Globals::clean100), field("haventlost", &Globals::haventlost),
    field("bronzematch", &Globals::bronzematch), field("multiplayer", &Globals::multiplayer),
    field("difficulty", &Globals::difficulty).within(kSpeeds),
    field("candoshit", &Globals::candoshit),
    field("topboarder", &Globals::topboarder).within(kSizes),
    field("leftboarder", &Globals::leftboarder).within(kSizes),
    field("ballrescues", &Globals::ballrescues).within(kCounts),
    field("canpick", &Globals::canpick), field("playerlist", &Globals::playerlist),
    field("playerteams", &Globals::playerteams), field("playname", &Globals::playname),
    field("playname2", &Globals::playname2), field("skilllevel2", &Globals::skilllevel2),
    field("winnerteam", &Globals::winnerteam), field("secteam", &Globals::secteam),
    field("enemysprite", &Globals::enemysprite), field("playersprite", &Globals::playersprite),
    field("achieveturn", &Globals::achieveturn).savedOnly());

}  // namespace

void Globals::dump(nlohmann::json& out) const {
    kGlobalFields.dump(*this, out);
    // The banner texts replace this once the banners can be asked (see setup).
    out["achieveturn"] = nlohmann::json::array();
}

void Globals::save(nlohmann::json& out) const {
    kGlobalFields.save(*this, out);
}

void Globals::load(const nlohmann::json& in) {
    kGlobalFields.load(*this, in);
}

}  // namespace aircup
