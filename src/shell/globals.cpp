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
    {"ballrescues", &Globals::ballrescues},
};

// The lists, maps and texts, for the dump and the snapshot alike.
template <class G, class Fn>
void eachOtherField(G& g, Fn&& fn) {
    fn("canpick", g.canpick);
    fn("playerlist", g.playerlist);
    fn("playerteams", g.playerteams);
    fn("playname", g.playname);
    fn("playname2", g.playname2);
    fn("skilllevel2", g.skilllevel2);
    fn("winnerteam", g.winnerteam);
    fn("secteam", g.secteam);
    fn("enemysprite", g.enemysprite);
    fn("playersprite", g.playersprite);
}

}  // namespace

void Globals::dump(nlohmann::json& out) const {
    for (const NumberField& f : kNumbers)
        out[f.name] = this->*f.field;
    eachOtherField(*this, [&](const char* name, const auto& value) { out[name] = value; });
    // The banner texts replace these ids once the banners can be asked (see setup).
    out["achieveturn"] = nlohmann::json::array();
}

void Globals::save(nlohmann::json& out) const {
    dump(out);
    out["achieveturn"] = achieveturn;
}

void Globals::load(const nlohmann::json& in) {
    for (const NumberField& f : kNumbers)
        this->*f.field = in.at(f.name).get<double>();
    eachOtherField(*this, [&](const char* name, auto& value) { in.at(name).get_to(value); });
    in.at("achieveturn").get_to(achieveturn);
}

}  // namespace aircup
