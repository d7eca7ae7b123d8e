#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/entity.hpp"
#include "engine/game.hpp"

namespace aircup {

inline constexpr int kPreviewGroups = 8;
inline constexpr int kPreviewGroupSize = 4;
inline constexpr int kMatchdays = 3;

using PreviewGroups = std::array<std::vector<std::string>, kPreviewGroups>;

// The groups as dealt without shuffling: catalogue order in blocks of four.
PreviewGroups unshuffledGroups();
// The 48 group fixtures by matchday, then group, two per group and matchday; entries 2n and
// 2n + 1 are fixture n's first and second nation.
std::vector<std::string> groupSchedule(const PreviewGroups& groups);
// The nation's three opponents in the order it meets them; empty for a nation not scheduled.
std::vector<std::string> opponentsOf(const std::vector<std::string>& schedule,
                                     std::string_view nation);

// The group preview beside the carousel: the centred nation against its three group opponents
// in matchday order, from a schedule of its own that is never shuffled. It also answers the
// Back key on the picker screen.
class Planner2 final : public Entity {
  public:
    Planner2() : Entity("planner2") {}
    void create(Game& game) override;
    void back(Game& game) override { game.restart(); }
    void endUpdate(Game& game) override { refresh(game); }
    void draw(Game& game, Draw& d) override;
    void dumpFields(nlohmann::json& out) const override;

    const std::vector<std::string>& schedule() const { return mathplanner_; }

  private:
    void refresh(Game& game);

    PreviewGroups group_;
    std::vector<std::string> mathplanner_;
    // What the preview shows: the centred nation's small paddle image on the left of every
    // row, and on the right its opponents' (or the anonymous image with random groups).
    std::string nation_;
    std::vector<std::string> opponents_;
    std::string left_;
    std::vector<std::string> right_;
};

}  // namespace aircup
