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
    for (int g = 0; g < kGroups; ++g) {
        nlohmann::json rank = nlohmann::json::object();
        for (TeamName t : p.cup.group[g])
            rank[t.str()] = p.grouprank[g][t];
        ranks.push_back(rank);
    }
    return ranks;
}
void readGroupRanks(Planner& p, const nlohmann::json& ranks) {
    for (int g = 0; g < kGroups; ++g) {
        p.grouprank[g].fill(0);
        for (const auto& [name, y] : ranks.at(g).items())
            p.grouprank[g][TeamName(name)] = y.get<double>();
    }
}

// The cup's tables. The working goals of a fixture being decided show as none: every fixture is
// decided within the step that takes it up.
constexpr auto kCupFields = fieldTable<Cup>(
    Constant<int>{"prevariablegroups", prevariablegroups},
    Constant<int>{"pregroupsize", pregroupsize}, field("preteams", &Cup::preteams),
    field("group", &Cup::group), field("mathplanner", &Cup::mathplanner), field("won", &Cup::won),
    field("draw", &Cup::draw), field("lost", &Cup::lost), field("played", &Cup::played),
    field("scored", &Cup::scored), field("against", &Cup::against),
    field("roundofsixteen", &Cup::roundofsixteen),
    field("roundofsixteenscores", &Cup::roundofsixteenscores), field("qfinals", &Cup::qfinals),
    field("qfinalsscores", &Cup::qfinalsscores), field("sfinals", &Cup::sfinals),
    field("sfinalsscores", &Cup::sfinalsscores), field("finals", &Cup::finals),
    field("finalsscores", &Cup::finalsscores), field("bronze1t", &Cup::bronze1t),
    field("bronze2t", &Cup::bronze2t), field("bronze1score", &Cup::bronze1score),
    field("bronze2score", &Cup::bronze2score), field("bronzewinner", &Cup::bronzewinner),
    flag("canrenderroundofsixteen", &Cup::canrenderroundofsixteen), Constant<double>{"onegoal", 0},
    Constant<double>{"twogoal", 0});

// Every table of the controller by its name, as the dump shows it and the snapshot keeps it: the
// cup's beside the controller's own. The group ranks follow the groups they are keyed by.
constexpr auto kPlannerFields = fieldTable<Planner>(
    inlined(&P::cup, kCupFields), field("menusprite", &P::menusprite),
    field("playsprite", &P::playsprite), field("playspriteh", &P::playspriteh),
    field("skilllevel", &P::skilllevel), computed("grouprank", groupRanks, readGroupRanks),
    field("msize", &P::msize), field("msizeu", &P::msizeu), flag("ischangings", &P::ischangings),
    field("cangotoroom", &P::cangotoroom), field("tca", &P::tca), flag("show", &P::show),
    flag("tm", &P::tm), field("playerscore", &P::playerscore), field("enemyscore", &P::enemyscore),
    field("playtoframe", &P::playtoframe), field("playtoframeend", &P::playtoframeend),
    field("playtime", &P::playtime), flag("justwonyolo", &P::justwonyolo));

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
