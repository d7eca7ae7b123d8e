#include "tournament/planner_dump.hpp"

#include <nlohmann/json.hpp>

#include "engine/fields.hpp"
#include "tournament/planner.hpp"
#include "tournament/team_json.hpp"

namespace aircup {

namespace {

using P = Planner;

// The drawn row positions of each group's own members; any other nation reads 0.
nlohmann::json groupRanks(const Planner& p) {
    nlohmann::json ranks = nlohmann::json::array();
    for (int g = 0; g < prevariablegroups; ++g) {
        nlohmann::json rank = nlohmann::json::object();
        for (TeamName t : p.group[g])
            rank[t.str()] = p.grouprank[g][t];
        ranks.push_back(rank);
    }
    return ranks;
}
void readGroupRanks(Planner& p, const nlohmann::json& ranks) {
    for (int g = 0; g < prevariablegroups; ++g) {
        p.grouprank[g].fill(0);
        for (const auto& [name, y] : ranks.at(g).items())
            p.grouprank[g][TeamName(name)] = y.get<double>();
    }
}

// Every table of the controller by its name, as the dump shows it and the snapshot keeps it.
// The group ranks follow the groups, whose members they are keyed by.
constexpr auto kPlannerFields = fieldTable<Planner>(
    Constant{"prevariablegroups", prevariablegroups}, Constant{"pregroupsize", pregroupsize},
    field("preteams", &P::preteams), field("menusprite", &P::menusprite),
    field("playsprite", &P::playsprite), field("playspriteh", &P::playspriteh),
    field("skilllevel", &P::skilllevel), field("group", &P::group),
    computed("grouprank", groupRanks, readGroupRanks), field("mathplanner", &P::mathplanner),
    field("won", &P::won), field("draw", &P::draw), field("lost", &P::lost),
    field("played", &P::played), field("scored", &P::scored), field("against", &P::against),
    field("msize", &P::msize), field("msizeu", &P::msizeu),
    field("roundofsixteen", &P::roundofsixteen),
    field("roundofsixteenscores", &P::roundofsixteenscores), field("qfinals", &P::qfinals),
    field("qfinalsscores", &P::qfinalsscores), field("sfinals", &P::sfinals),
    field("sfinalsscores", &P::sfinalsscores), field("finals", &P::finals),
    field("finalsscores", &P::finalsscores), field("bronze1t", &P::bronze1t),
    field("bronze2t", &P::bronze2t), field("bronze1score", &P::bronze1score),
    field("bronze2score", &P::bronze2score), field("bronzewinner", &P::bronzewinner),
    flag("canrenderroundofsixteen", &P::canrenderroundofsixteen),
    flag("ischangings", &P::ischangings), field("cangotoroom", &P::cangotoroom),
    field("tca", &P::tca), flag("show", &P::show), flag("tm", &P::tm),
    field("playerscore", &P::playerscore), field("enemyscore", &P::enemyscore),
    field("playtoframe", &P::playtoframe), field("playtoframeend", &P::playtoframeend),
    field("playtime", &P::playtime), field("onegoal", &P::onegoal), field("twogoal", &P::twogoal),
    flag("justwonyolo", &P::justwonyolo));

}  // namespace

void dumpPlanner(const Game& game, nlohmann::json& out) {
    const Planner* p = game.find<Planner>();
    out["planner"] = nullptr;
    if (p) kPlannerFields.dump(*p, out["planner"]);
}

void Planner::saveFields(nlohmann::json& out) const {
    kPlannerFields.save(*this, out);
}

void Planner::loadFields(Game&, const nlohmann::json& in) {
    kPlannerFields.load(*this, in);
}

}  // namespace aircup
