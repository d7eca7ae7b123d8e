#pragma once

#include "engine/game.hpp"

namespace aircup {

// After a goal: a shrinking image that turns into the new ball at rest where it stands.
class Wmballspawn final : public Entity {
  public:
    Wmballspawn() : Entity("wmballspawn") {}
    double size = 5;

    void create(Game& game) override;
    void update(Game& game) override;
    void keyPressed(Game& game, Key key) override;
    void dumpFields(nlohmann::json& out) const override;
    void loadFields(Game& game, const nlohmann::json& in) override;
};

inline constexpr int kGoalLetters = 5;

// One of the letters that fly in after a goal, 8 frames apart: they slow down over the right
// half and speed up over the left one. Each but the last sends the next one after it.
class GoalLetter final : public Entity {
  public:
    explicit GoalLetter(int index);
    void create(Game& game) override;
    void timer(Game& game, int index) override;
    void update(Game& game) override;
    void saveFields(nlohmann::json& out) const override;
    void loadFields(Game& game, const nlohmann::json& in) override;

  private:
    static auto fields();
    int index_;
    Vec2 origin_;
    bool sendNext_ = false;
};

// Tells the snapshot how to make the spawn marker and each letter again.
void registerGoalEntities(Game& game);

}  // namespace aircup
