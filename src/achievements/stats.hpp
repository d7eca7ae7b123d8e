#pragma once

#include <string>

#include "engine/entity.hpp"
#include "engine/game.hpp"

namespace aircup {

// The lifetime statistics as the panel writes a play time given in hundredths of a second.
std::string playTimeText(double hundredths);

// The panel with three tabs: lifetime statistics, the visible achievements with their ticks and
// the count of hidden ones, and the credits. It only shows; it changes nothing.
class Optioncase final : public Entity {
  public:
    enum Tab { kStatistics = 1, kAchievements = 2, kCredits = 3 };

    Optioncase() : Entity("optioncase") {}
    void create(Game&) override { image = "optioncase"; }
    void pressed(Game& game, int point) override;
    void draw(Game& game, Draw& d) override;
    // The panel and the band of tabs above it.
    Rect bbox(const Game& game) const override;
    void dumpFields(nlohmann::json& out) const override;

    void focusTargets(const Game& game, std::vector<FocusTarget>& out) const override;

    int highlight() const { return highlight_; }
    // The tab whose label area holds the point, 0 for none.
    int tabAt(Vec2 p) const;

  private:
    void drawTab(Draw& d, int tab) const;
    void drawStatistics(Game& game, Draw& d) const;
    void drawAchievements(Game& game, Draw& d) const;
    void drawCredits(Draw& d) const;

    int highlight_ = kStatistics;
};

}  // namespace aircup
