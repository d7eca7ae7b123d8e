#pragma once

#include "engine/entity.hpp"
#include "engine/game.hpp"

namespace aircup {

// Switches the picker between one player and several players taking turns on one device. The
// first switch to several players covers the picker with a hint until "got it" is pressed.
class ToggleMultiplayer final : public Entity {
  public:
    static constexpr const char* kSingleImage = "spr_singleplayer";
    static constexpr const char* kSeveralImage = "spr_multiplayer";

    ToggleMultiplayer() : Entity("toggle_multiplayer") {}
    void create(Game& game) override;
    void beginUpdate(Game&) override { tint = kWhite; }
    void held(Game& game, int point) override;
    void released(Game& game, int point) override;
    void update(Game& game) override;
    void draw(Game& game, Draw& d) override;
    void dumpFields(nlohmann::json& out) const override;
    // The toggle, or while its hint covers the picker the hint's "got it".
    void focusTargets(const Game& game, std::vector<FocusTarget>& out) const override;

    bool several() const { return image == kSeveralImage; }
    bool hintShowing() const { return havegotmult_ == 0 && several(); }

  private:
    double havegotmult_ = 0;
};

// Where the hint's "got it" button stands on the picker.
Vec2 gotItCentre(const Game& game);

// While the toggle's hint shows, the carousel and the pick button take no input.
bool pickerInputBlocked(const Game& game);

}  // namespace aircup
