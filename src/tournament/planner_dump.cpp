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

std::vector<TeamName> namesFrom(const nlohmann::json& j) {
    std::vector<TeamName> out;
    for (const nlohmann::json& name : j)
        out.emplace_back(name.get<std::string>());
    return out;
}

template <class T>
void mapFrom(const nlohmann::json& j, NationMap<T>& out) {
    for (int i = 0; i < kNations; ++i) {
        const TeamName t = TeamName::atCatalogue(i);
        const nlohmann::json& v = j.at(t.str());
        if constexpr (std::is_same_v<T, bool>) {
            out[t] = v.get<int>() != 0;
        } else {
            out[t] = v.get<T>();
        }
    }
}

}  // namespace

void dumpPlanner(const Game& game, nlohmann::json& out) {
    const Planner* p = game.find<Planner>();
    out["planner"] = p ? plannerTables(*p) : nlohmann::json(nullptr);
}

nlohmann::json plannerTables(const Planner& planner) {
    const Planner* p = &planner;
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
    return j;
}

void loadPlannerTables(Planner& p, const nlohmann::json& j) {
    p.preteams = namesFrom(j.at("preteams"));
    mapFrom(j.at("menusprite"), p.menusprite);
    mapFrom(j.at("playsprite"), p.playsprite);
    mapFrom(j.at("playspriteh"), p.playspriteh);
    mapFrom(j.at("skilllevel"), p.skilllevel);
    for (int g = 0; g < prevariablegroups; ++g) {
        p.group[g] = namesFrom(j.at("group").at(g));
        p.grouprank[g].fill(0);
        for (const auto& [name, y] : j.at("grouprank").at(g).items())
            p.grouprank[g][TeamName(name)] = y.get<double>();
    }
    p.mathplanner = namesFrom(j.at("mathplanner"));
    mapFrom(j.at("won"), p.won);
    mapFrom(j.at("draw"), p.draw);
    mapFrom(j.at("lost"), p.lost);
    mapFrom(j.at("played"), p.played);
    mapFrom(j.at("scored"), p.scored);
    mapFrom(j.at("against"), p.against);
    mapFrom(j.at("msize"), p.msize);
    mapFrom(j.at("msizeu"), p.msizeu);
    p.roundofsixteen = namesFrom(j.at("roundofsixteen"));
    p.roundofsixteenscores = j.at("roundofsixteenscores").get<std::vector<double>>();
    p.qfinals = namesFrom(j.at("qfinals"));
    p.qfinalsscores = j.at("qfinalsscores").get<std::vector<double>>();
    p.sfinals = namesFrom(j.at("sfinals"));
    p.sfinalsscores = j.at("sfinalsscores").get<std::vector<double>>();
    p.finals = namesFrom(j.at("finals"));
    p.finalsscores = j.at("finalsscores").get<std::vector<double>>();
    p.bronze1t = TeamName(j.at("bronze1t").get<std::string>());
    p.bronze2t = TeamName(j.at("bronze2t").get<std::string>());
    p.bronze1score = j.at("bronze1score").get<double>();
    p.bronze2score = j.at("bronze2score").get<double>();
    p.bronzewinner = TeamName(j.at("bronzewinner").get<std::string>());
    p.canrenderroundofsixteen = j.at("canrenderroundofsixteen").get<int>() != 0;
    p.ischangings = j.at("ischangings").get<int>() != 0;
    p.cangotoroom = j.at("cangotoroom").get<double>();
    p.tca = j.at("tca").get<double>();
    p.show = j.at("show").get<int>() != 0;
    p.tm = j.at("tm").get<int>() != 0;
    p.playerscore = j.at("playerscore").get<double>();
    p.enemyscore = j.at("enemyscore").get<double>();
    p.playtoframe = j.at("playtoframe").get<double>();
    p.playtoframeend = j.at("playtoframeend").get<double>();
    p.playtime = j.at("playtime").get<double>();
    p.onegoal = j.at("onegoal").get<double>();
    p.twogoal = j.at("twogoal").get<double>();
    p.justwonyolo = j.at("justwonyolo").get<int>() != 0;
}

void Planner::saveFields(nlohmann::json& out) const {
    out = plannerTables(*this);
}

void Planner::loadFields(Game&, const nlohmann::json& in) {
    loadPlannerTables(*this, in);
}

}  // namespace aircup
