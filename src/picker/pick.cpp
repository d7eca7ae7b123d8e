/*
 * Records the nations the players pick in the shared globals. With one player a pick counts at
 * once and is also noted in the store. With several, it first asks for a name, and the prompt's
 * answer completes the registration. Either way the nation joins the taken list, which refuses it
 * from then on.
 */
#include "picker/pick.hpp"

#include <algorithm>
#include <string>

#include "picker/player_name.hpp"
#include "shell/globals.hpp"
#include "shell/store_keys.hpp"
#include "tournament/catalogue.hpp"

namespace aircup {

namespace {

constexpr const char* kNamePrompt = "What is your player name?";
constexpr const char* kNameHint = "Max 12 Characters";
constexpr const char* kNoNameLine1 = "You must enter something";
constexpr const char* kNoNameLine2 = "Player not registered";
constexpr double kFewestSeveralPlayers = 2;

bool taken(const Globals& g, std::string_view nation) {
    return std::find(g.canpick.begin(), g.canpick.end(), nation) != g.canpick.end();
}

void take(Globals& g, const std::string& nation) {
    g.playerlist.push_back(nation);
    g.canpick.push_back(nation);
}

void registerPlayer(Game& game, const std::string& nation, std::optional<std::string> answer) {
    const std::string name = firstCharacters(answer.value_or(""), kPlayerNameLength);
    // No answer counts as an empty one: nothing is registered and the turn does not pass on.
    if (name.empty()) {
        game.messageBox({kNoNameLine1, kNoNameLine2});
        return;
    }
    Globals& g = globals(game);
    // Checked again because the answer comes after pickNation's own check; a second entry would
    // raise playnumb twice for one nation.
    if (taken(g, nation)) return;
    take(g, nation);
    g.playerteams[nation] = name;
    g.playnumb += 1;
}

}  // namespace

void pickNation(Game& game, std::string_view nationName) {
    Globals& g = globals(game);
    const Nation* nation = findNation(nationName);
    if (!nation || taken(g, nationName)) return;
    const std::string name(nationName);
    if (g.mult == 1) {
        game.prompt(kNamePrompt, kNameHint, [name](Game& gm, std::optional<std::string> answer) {
            registerPlayer(gm, name, std::move(answer));
        });
        return;
    }
    take(g, name);
    StoreAccess store(game.store());
    store->write(kSectionLastPick, kKeyLastPick, nation->paddleOrder);
    store->add("statistic", "tournamentssplayed", 1);
}

bool startSeveralPlayers(Game& game) {
    Globals& g = globals(game);
    // playnumb runs one ahead of the registered players: with one registered it is 2, below 3, so
    // the cup waits; with two it is 3 and drops to 2.
    if (g.playnumb < kFewestSeveralPlayers + 1) return false;
    // playerlist now holds as many nations as playnumb, which the picker's controller takes as
    // everyone having picked.
    g.playnumb -= 1;
    return true;
}

}  // namespace aircup
