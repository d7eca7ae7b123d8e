#include "shell/globals.hpp"

#include <nlohmann/json.hpp>

namespace aircup {

namespace {

struct NumberField {
    const char* name;
    double Globals::*field;
};

// One table serves the dump of every number; lists, maps and texts follow by hand.
constexpr NumberField kNumbers[] = {
    {"playsec", &Globals::playsec},
    {"dif", &Globals::dif},
    {"rando", &Globals::rando},
    {"mult", &Globals::mult},
    {"res", &Globals::res},
    {"mute", &Globals::mute},
    {"swidth", &Globals::swidth},
    {"sheight", &Globals::sheight},
    {"playwidth", &Globals::playwidth},
    {"mheight", &Globals::mheight},
    {"canvaswidth", &Globals::canvaswidth},
    {"canvasheight", &Globals::canvasheight},
    {"gamesplayed", &Globals::gamesplayed},
    {"goalsscored", &Globals::goalsscored},
    {"goalsletin", &Globals::goalsletin},
    {"playtime", &Globals::playtime},
    {"tournamentswon", &Globals::tournamentswon},
    {"gameswon", &Globals::gameswon},
    {"gameslost", &Globals::gameslost},
    {"tournamentsplayed", &Globals::tournamentsplayed},
    {"haveshow100", &Globals::haveshow100},
    {"haveshowmat", &Globals::haveshowmat},
    {"haveshowplayed", &Globals::haveshowplayed},
    {"wontheworldcup", &Globals::wontheworldcup},
    {"wonamedal", &Globals::wonamedal},
    {"woninsane", &Globals::woninsane},
    {"won100", &Globals::won100},
    {"hiddenachievements", &Globals::hiddenachievements},
    {"havescoredfirstgoal", &Globals::havescoredfirstgoal},
    {"playnumb", &Globals::playnumb},
    {"playtutorial", &Globals::playtutorial},
    {"haveshownzoomtut", &Globals::haveshownzoomtut},
    {"largestplayed", &Globals::largestplayed},
    {"lowestplayed", &Globals::lowestplayed},
    {"clean100", &Globals::clean100},
    {"haventlost", &Globals::haventlost},
    {"bronzematch", &Globals::bronzematch},
    {"multiplayer", &Globals::multiplayer},
    {"difficulty", &Globals::difficulty},
    {"candoshit", &Globals::candoshit},
    {"topboarder", &Globals::topboarder},
    {"leftboarder", &Globals::leftboarder},
};

}  // namespace

void Globals::dump(nlohmann::json& out) const {
    for (const NumberField& f : kNumbers)
        out[f.name] = this->*f.field;
    out["canpick"] = canpick;
    out["playerlist"] = playerlist;
    out["playerteams"] = playerteams;
    out["playname"] = playname;
    out["playname2"] = playname2;
    out["skilllevel2"] = skilllevel2;
    out["winnerteam"] = winnerteam;
    out["secteam"] = secteam;
    out["enemysprite"] = enemysprite;
    out["playersprite"] = playersprite;
    // The banner texts replace these ids once the banners can be asked (see setup).
    out["achieveturn"] = nlohmann::json::array();
}

}  // namespace aircup
