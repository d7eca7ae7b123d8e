#include "tournament/planner_dump.hpp"

#include <algorithm>
#include <array>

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
            p.grouprank[g][TeamName(name)] = loadNumber<double>(y, "grouprank", kPlaces);
    }
}

// What the cup's tables can hold: the groups deal every nation once, four to a group; the
// queue and the knockout lists hold nations, no longer than the stage they fill; scores are
// counts, two to a match.
bool everyNationOnce(const Groups<TeamName>& groups) {
    std::array<bool, kNations> seen{};
    for (const auto& group : groups) {
        if (group.size() != static_cast<std::size_t>(pregroupsize)) return false;
        for (TeamName t : group) {
            if (t.empty() || seen[t.position()]) return false;
            seen[t.position()] = true;
        }
    }
    return true;
}
template <std::size_t Most>
bool nations(const std::vector<TeamName>& list) {
    return list.size() <= Most &&
           std::none_of(list.begin(), list.end(), [](TeamName t) { return t.empty(); });
}
template <std::size_t Matches>
bool scores(const std::vector<double>& list) {
    return list.size() <= 2 * Matches && list.size() % 2 == 0;
}
// Every group fixture and every knockout match, and the champion who follows the final.
constexpr std::size_t kQueueMost = 2 * (kGroupFixtures + kNations);

// The cup's tables. The working goals of a fixture being decided show as none: every fixture is
// decided within the step that takes it up.
constexpr auto kCupFields = fieldTable<Cup>(
    Constant<int>{"prevariablegroups", prevariablegroups},
    Constant<int>{"pregroupsize", pregroupsize},
    field("preteams", &Cup::preteams).checkedBy(nations<kNations>),
    field("group", &Cup::group).checkedBy(everyNationOnce),
    field("mathplanner", &Cup::mathplanner).checkedBy(nations<kQueueMost>), field("won", &Cup::won),
    field("draw", &Cup::draw), field("lost", &Cup::lost), field("played", &Cup::played),
    field("scored", &Cup::scored), field("against", &Cup::against),
    field("roundofsixteen", &Cup::roundofsixteen).checkedBy(nations<16>),
    field("roundofsixteenscores", &Cup::roundofsixteenscores).within(kCounts).checkedBy(scores<8>),
    field("qfinals", &Cup::qfinals).checkedBy(nations<8>),
    field("qfinalsscores", &Cup::qfinalsscores).within(kCounts).checkedBy(scores<4>),
    field("sfinals", &Cup::sfinals).checkedBy(nations<4>),
    field("sfinalsscores", &Cup::sfinalsscores).within(kCounts).checkedBy(scores<2>),
    field("finals", &Cup::finals).checkedBy(nations<2>),
    field("finalsscores", &Cup::finalsscores).within(kCounts).checkedBy(scores<1>),
    field("bronze1t", &Cup::bronze1t), field("bronze2t", &Cup::bronze2t),
    field("bronze1score", &Cup::bronze1score).within(kCounts),
    field("bronze2score", &Cup::bronze2score).within(kCounts),
    field("bronzewinner", &Cup::bronzewinner),
    flag("canrenderroundofsixteen", &Cup::canrenderroundofsixteen), Constant<double>{"onegoal", 0},
    Constant<double>{"twogoal", 0});

// Every table of the controller by its name, as the dump shows it and the snapshot keeps it: the
// cup's beside the controller's own. The group ranks follow the groups they are keyed by.
constexpr auto kPlannerFields = fieldTable<Planner>(
    inlined(&P::cup, kCupFields), field("menusprite", &P::menusprite),
    field("playsprite", &P::playsprite), field("playspriteh", &P::playspriteh),
    field("skilllevel", &P::skilllevel), computed("grouprank", groupRanks, readGroupRanks),
    field("msize", &P::msize), field("msizeu", &P::msizeu), flag("ischangings", &P::ischangings),
    field("cangotoroom", &P::cangotoroom).within(kPlaces), field("tca", &P::tca).within(kPlaces),
    flag("show", &P::show), flag("tm", &P::tm),
    field("playerscore", &P::playerscore).within(kCounts),
    field("enemyscore", &P::enemyscore).within(kCounts),
    field("playtoframe", &P::playtoframe).within(kCounts),
    field("playtoframeend", &P::playtoframeend).within(kCounts),
    field("playtime", &P::playtime).within(kCounts), flag("justwonyolo", &P::justwonyolo));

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
