#include "shell/globals.hpp"

#include <nlohmann/json.hpp>

#include "engine/fields.hpp"

namespace aircup {

namespace {

// Every global by its name, for the dump and the snapshot alike. The banner queue is kept as
// entity ids by the snapshot only: the dump shows the banners' texts instead.
constexpr auto kGlobalFields = fieldTable<Globals>(
    field("playsec", &Globals::playsec), field("dif", &Globals::dif),
    field("rando", &Globals::rando), field("mult", &Globals::mult), field("res", &Globals::res),
    field("mute", &Globals::mute), field("swidth", &Globals::swidth),
    field("sheight", &Globals::sheight), field("playwidth", &Globals::playwidth),
    field("mheight", &Globals::mheight), field("canvaswidth", &Globals::canvaswidth),
    field("canvasheight", &Globals::canvasheight), field("gamesplayed", &Globals::gamesplayed),
    field("goalsscored", &Globals::goalsscored), field("goalsletin", &Globals::goalsletin),
    field("playtime", &Globals::playtime), field("tournamentswon", &Globals::tournamentswon),
    field("gameswon", &Globals::gameswon), field("gameslost", &Globals::gameslost),
    field("tournamentsplayed", &Globals::tournamentsplayed),
    field("haveshow100", &Globals::haveshow100), field("haveshowmat", &Globals::haveshowmat),
    field("haveshowplayed", &Globals::haveshowplayed),
    field("wontheworldcup", &Globals::wontheworldcup), field("wonamedal", &Globals::wonamedal),
    field("woninsane", &Globals::woninsane), field("won100", &Globals::won100),
    field("hiddenachievements", &Globals::hiddenachievements),
    field("havescoredfirstgoal", &Globals::havescoredfirstgoal),
    field("playnumb", &Globals::playnumb), field("playtutorial", &Globals::playtutorial),
    field("haveshownzoomtut", &Globals::haveshownzoomtut),
    field("largestplayed", &Globals::largestplayed), field("lowestplayed", &Globals::lowestplayed),
    field("clean100", &Globals::clean100), field("haventlost", &Globals::haventlost),
    field("bronzematch", &Globals::bronzematch), field("multiplayer", &Globals::multiplayer),
    field("difficulty", &Globals::difficulty), field("candoshit", &Globals::candoshit),
    field("topboarder", &Globals::topboarder), field("leftboarder", &Globals::leftboarder),
    field("ballrescues", &Globals::ballrescues), field("canpick", &Globals::canpick),
    field("playerlist", &Globals::playerlist), field("playerteams", &Globals::playerteams),
    field("playname", &Globals::playname), field("playname2", &Globals::playname2),
    field("skilllevel2", &Globals::skilllevel2), field("winnerteam", &Globals::winnerteam),
    field("secteam", &Globals::secteam), field("enemysprite", &Globals::enemysprite),
    field("playersprite", &Globals::playersprite),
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
