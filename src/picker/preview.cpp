/*
 * Shows whom the centred nation would meet in its group if the groups were dealt in catalogue
 * order. The schedule is built once on creation and only looked up afterwards. Each refresh turns
 * the centred nation into opponents and image names, and drawing just places those, so a refresh
 * has to come before a draw.
 */
#include "picker/preview.hpp"

#include <nlohmann/json.hpp>

#include "picker/carousel.hpp"
#include "shell/globals.hpp"
#include "tournament/catalogue.hpp"

namespace aircup {

namespace {

constexpr double kColumnAt = 5.5;  // the vs column stands at W / 5.5 - 8
constexpr double kColumnShift = 8;
constexpr double kLeftShift = 16;  // the left column, 16 beyond its mirror of the right
constexpr double kRightAt = 4;     // the right column at W / 4
constexpr double kHeadingY = 32;
constexpr std::array<double, kMatchdays> kRowY{208.2, 368.4, 528.6};
constexpr double kPaddleScale = 0.88;
constexpr const char* kAnonymous = "spr_anonymous";

}  // namespace

PreviewGroups unshuffledGroups() {
    std::vector<std::string> pot;
    for (const Nation& n : kCatalogue)
        pot.emplace_back(n.name);
    return dealGroups(pot);
}

void Planner2::create(Game& game) {
    globals(game).largestplayed = 0;
    group_ = unshuffledGroups();
    mathplanner_ = groupSchedule(group_);
}

void Planner2::draw(Game& game, Draw& d) {
    const Vec2 size = game.screenSize();
    const double w = size.x, k = size.y / kPickerDesignHeight;
    const double vsX = w / kColumnAt - kColumnShift;
    // Mirrors the right column about W / 5.5, then moves 16 further left. At a width of 1100 the
    // axis is 200 and the right column 275, so the left one stands at 200 - 75 - 16 = 109.
    const double leftX = w / kColumnAt - (w / kRightAt - w / kColumnAt) - kLeftShift;
    const double rightX = w / kRightAt;
    d.image("groupmtext", vsX, kHeadingY * k);
    d.image("groupmtext2", vsX, kHeadingY * k);

    const ImageStyle paddle{kPaddleScale, kPaddleScale};
    for (std::size_t row = 0; row < right_.size(); ++row) {
        const double y = kRowY[row] * k;
        d.image("vssprite", vsX, y);
        d.image(left_, leftX, y, paddle);
        d.image(right_[row], rightX, y, paddle);
    }
}

void Planner2::refresh(Game& game) {
    nation_ = centredNation(game);
    opponents_ = opponentsOf(mathplanner_, nation_);
    left_ = smallPaddleImage(nation_);
    // Only the images are masked; opponents_ keeps the real names, and dumpFields writes them out
    // too.
    const bool hidden = globals(game).rando == 1;
    // Refresh runs more than once a frame, so without the clear the rows would pile up and draw
    // would index past the end of kRowY.
    right_.clear();
    for (const std::string& o : opponents_)
        right_.push_back(hidden ? std::string(kAnonymous) : smallPaddleImage(o));
}

void Planner2::dumpFields(nlohmann::json& out) const {
    out["group"] = group_;
    out["mathplanner"] = mathplanner_;
    out["nation"] = nation_;
    out["opponents"] = opponents_;
    out["left"] = left_;
    out["right"] = right_;
}

}  // namespace aircup
