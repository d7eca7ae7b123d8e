#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/entity.hpp"
#include "engine/game.hpp"
#include "tournament/schedule.hpp"

namespace aircup {

using PreviewGroups = Groups<std::string>;

// The groups as dealt without shuffling: catalogue order in blocks of four.
PreviewGroups unshuffledGroups();

// The group preview beside the carousel: the centred nation against its three group opponents
// in matchday order, from a schedule of its own that is never shuffled. It also answers the
// Back key on the picker screen.
class Planner2 final : public Entity {
  public:
    Planner2() : Entity("planner2") {}
    void create(Game& game) override;
    void back(Game& game) override { game.restart(); }
    void endUpdate(Game& game) override { refresh(game); }
    // The carousel may have moved since the last end-update (a snap, a switch of screens).
    void beforeDrawing(Game& game) override { refresh(game); }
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
