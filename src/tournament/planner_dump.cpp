#include "tournament/planner_dump.hpp"

#include <nlohmann/json.hpp>

#include "tournament/planner.hpp"

namespace aircup {

namespace {

nlohmann::json names(const std::vector<TeamName>& list) {
    nlohmann::json out = nlohmann::json::array();
    for (TeamName t : list)
        out.push_back(t.name());
    return out;
}

template <class T>
nlohmann::json map(const NationMap<T>& values) {
    nlohmann::json out = nlohmann::json::object();
    for (int i = 0; i < kNations; ++i) {
        const TeamName t = TeamName::atCatalogue(i);
        if constexpr (std::is_same_v<T, bool>) {
            out[t.str()] = values[t] ? 1 : 0;
        } else {
            out[t.str()] = values[t];
        }
    }
    return out;
}

int flag(bool on) {
    return on ? 1 : 0;
}

}  // namespace

void dumpPlanner(const Game& game, nlohmann::json& out) {
    const Planner* p = game.find<Planner>();
    if (!p) {
        out["planner"] = nullptr;
        return;
    }
    nlohmann::json j;
    j["prevariablegroups"] = prevariablegroups;
    j["pregroupsize"] = pregroupsize;
    j["preteams"] = names(p->preteams);
    j["menusprite"] = map(p->menusprite);
    j["playsprite"] = map(p->playsprite);
    j["playspriteh"] = map(p->playspriteh);
    j["skilllevel"] = map(p->skilllevel);
    nlohmann::json groups = nlohmann::json::array();
    nlohmann::json ranks = nlohmann::json::array();
    for (int g = 0; g < prevariablegroups; ++g) {
        groups.push_back(names(p->group[g]));
        nlohmann::json rank = nlohmann::json::object();
        for (TeamName t : p->group[g])
            rank[t.str()] = p->grouprank[g][t];
        ranks.push_back(rank);
    }
    j["group"] = groups;
    j["mathplanner"] = names(p->mathplanner);
    j["won"] = map(p->won);
    j["draw"] = map(p->draw);
    j["lost"] = map(p->lost);
    j["played"] = map(p->played);
    j["scored"] = map(p->scored);
    j["against"] = map(p->against);
    j["msize"] = map(p->msize);
    j["msizeu"] = map(p->msizeu);
    j["grouprank"] = ranks;
    j["roundofsixteen"] = names(p->roundofsixteen);
    j["roundofsixteenscores"] = p->roundofsixteenscores;
    j["qfinals"] = names(p->qfinals);
    j["qfinalsscores"] = p->qfinalsscores;
    j["sfinals"] = names(p->sfinals);
    j["sfinalsscores"] = p->sfinalsscores;
    j["finals"] = names(p->finals);
    j["finalsscores"] = p->finalsscores;
    j["bronze1t"] = p->bronze1t.name();
    j["bronze2t"] = p->bronze2t.name();
    j["bronze1score"] = p->bronze1score;
    j["bronze2score"] = p->bronze2score;
    j["bronzewinner"] = p->bronzewinner.name();
    j["canrenderroundofsixteen"] = flag(p->canrenderroundofsixteen);
    j["ischangings"] = flag(p->ischangings);
    j["cangotoroom"] = p->cangotoroom;
    j["tca"] = p->tca;
    j["show"] = flag(p->show);
    j["tm"] = flag(p->tm);
    j["playerscore"] = p->playerscore;
    j["enemyscore"] = p->enemyscore;
    j["playtoframe"] = p->playtoframe;
    j["playtoframeend"] = p->playtoframeend;
    j["playtime"] = p->playtime;
    j["onegoal"] = p->onegoal;
    j["twogoal"] = p->twogoal;
    j["justwonyolo"] = flag(p->justwonyolo);
    out["planner"] = std::move(j);
}

}  // namespace aircup
