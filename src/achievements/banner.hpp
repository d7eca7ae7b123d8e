#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/game.hpp"

namespace aircup {

// Announces one unlocked achievement in a box hanging from the top of the display. Banners
// queue in `achieveturn` and show one at a time, oldest first, whatever the screen.
class AchievementObj final : public Entity {
  public:
    AchievementObj() : Entity("achievement_obj") { persistent = true; }
    void create(Game& game) override;
    void update(Game& game) override;
    void destroy(Game& game) override;
    void beforeDrawing(Game& game) override;
    void overlay(Game& game, Draw& d) override;
    void dumpFields(nlohmann::json& out) const override;
    void loadFields(Game& game, const nlohmann::json& in) override;

    std::string achivementtext;
    double destroydos = 0;  // overlay frames drawn so far
};

// A banner for a shown title, joining the end of the queue.
AchievementObj& spawnBanner(Game& game, std::string_view text);

// The queued banners' texts, oldest first.
std::vector<std::string> achieveturnTexts(const Game& game);

}  // namespace aircup
