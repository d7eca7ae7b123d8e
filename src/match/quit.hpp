#pragma once

#include <string_view>

#include "engine/game.hpp"
#include "shell/names.hpp"

namespace aircup {

inline constexpr std::string_view kOfferImage = "yesobj";

// The quit offer at the start of a match: "Quit and lose?" over a button, fading out over 53
// frames. Tapping it in that time abandons the match for looseroom.
class Yesobj final : public Entity {
  public:
    Yesobj() : Entity("yesobj") {}
    double alphas = 0.7;

    void create(Game& game) override;
    bool hitTest(const Game& game, Vec2 p) const override;
    void pressed(Game& game, int point) override;
    void update(Game& game) override;
    void draw(Game& game, Draw& d) override;
    void dumpFields(nlohmann::json& out) const override;
    void loadFields(Game& game, const nlohmann::json& in) override;
};

// The quit button: restarts the whole game, abandoning the tournament. A release counts only
// after a press that began on it, and only once the "Hold to zoom" hint has been dismissed;
// the Back key restarts at once.
class QuitObj final : public Entity {
  public:
    QuitObj() : Entity(kQuitButtonType) {}
    double canrestart = 0;

    void create(Game& game) override;
    bool hitTest(const Game& game, Vec2 p) const override;
    void beginUpdate(Game& game) override;
    void pressed(Game& game, int point) override;
    void held(Game& game, int point) override;
    void released(Game& game, int point) override;
    void back(Game& game) override;
    void focusTargets(const Game& game, std::vector<FocusTarget>& out) const override;
    void dumpFields(nlohmann::json& out) const override;
    void loadFields(Game& game, const nlohmann::json& in) override;
};

// The screen after an abandoned match: it says so and offers the way back to the start.
void createLooseroom(Game& game);
// Tells the snapshot how to make the quit controls and looseroom's notice again.
void registerQuitEntities(Game& game);

}  // namespace aircup
