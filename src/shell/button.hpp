#pragma once

#include <string>

#include "engine/entity.hpp"
#include "engine/game.hpp"

namespace aircup {

// The touch behaviour every button shares: the tint is dropped at begin-update and shown while
// a touch is held on the button; it acts on press or on release over it, as the button decides.
class Button : public Entity {
  public:
    enum class ActsOn { Press, Release };
    Button(std::string type, Color heldTint, ActsOn actsOn)
        : Entity(std::move(type)), heldTint_(heldTint), actsOn_(actsOn) {}

    void beginUpdate(Game&) override { tint = kWhite; }
    void held(Game&, int) override { tint = heldTint_; }
    void pressed(Game& game, int point) override {
        if (actsOn_ == ActsOn::Press) act(game, point);
    }
    void released(Game& game, int point) override {
        if (actsOn_ == ActsOn::Release) act(game, point);
    }
    void focusTargets(const Game& game, std::vector<FocusTarget>& out) const override {
        out.push_back({bbox(game), focusPriority});
    }

    int focusPriority = 0;  // the menu's Play button takes the focus first

  protected:
    virtual void act(Game& game, int point) = 0;

  private:
    Color heldTint_;
    ActsOn actsOn_;
};

}  // namespace aircup
