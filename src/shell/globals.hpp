#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/entity.hpp"
#include "engine/game.hpp"

namespace aircup {

// The match length and difficulty a first run starts with, and what the settings come back to.
inline constexpr double kDefaultMatchSeconds = 25;
inline constexpr double kDefaultDifficulty = 2.5;

// The global game state, every value under the game's own name. Created fresh at every
// restart; the main menu's entry reloads the settings and statistics into it.
struct Globals final : GameState {
    // Settings (store section "WC").
    double playsec = kDefaultMatchSeconds;
    double dif = kDefaultDifficulty;
    double rando = 0;
    double mult = 0;
    double res = 0;
    double mute = 0;

    // Display and layout.
    double swidth = 0, sheight = 0;
    double playwidth = 1920;
    double mheight = 1080;
    double canvaswidth = 1920, canvasheight = 1080;  // the frame canvas, kept in step with res

    // Lifetime statistics (store section "statistic") and milestone copies.
    double gamesplayed = 0, goalsscored = 0, goalsletin = 0, playtime = 0;
    double tournamentswon = 0, gameswon = 0, gameslost = 0, tournamentsplayed = 0;
    double haveshow100 = 0, haveshowmat = 0, haveshowplayed = 0;
    double wontheworldcup = 0, wonamedal = 0, woninsane = 0, won100 = 0;
    double hiddenachievements = 0;
    double havescoredfirstgoal = 0;

    // Banners waiting to be shown, oldest first.
    std::vector<EntityId> achieveturn;

    // Team selection.
    std::vector<std::string> canpick;
    double playnumb = 1;
    std::vector<std::string> playerlist;
    std::map<std::string, std::string> playerteams;
    std::map<std::string, std::string> playname, playname2;  // paddle image -> nation
    std::map<std::string, double> skilllevel2;

    // Tournament.
    double playtutorial = 0, haveshownzoomtut = 0;
    double largestplayed = 0, lowestplayed = 0;
    double clean100 = 1, haventlost = 1;
    std::string winnerteam, secteam;

    // The match being played.
    double bronzematch = 0, multiplayer = 0;
    std::string enemysprite, playersprite;
    double difficulty = 0;
    double candoshit = 0;
    double topboarder = 59, leftboarder = 59;

    // The match's last safety net: balls put back on the field after leaving it beside the
    // goal mouths. Stays 0 while the walls hold.
    double ballrescues = 0;

    void dump(nlohmann::json& out) const override;
    // The snapshot: the dump's names, with the banner queue as entity ids.
    void save(nlohmann::json& out) const override;
    void load(const nlohmann::json& in) override;
};

inline Globals& globals(Game& game) {
    return game.state<Globals>();
}
inline const Globals& globals(const Game& game) {
    return game.state<Globals>();
}

// Plays a sound unless the player turned sound off.
inline void playSound(Game& game, std::string_view sound) {
    if (globals(game).mute == 0) game.audio().play(sound);
}

}  // namespace aircup
