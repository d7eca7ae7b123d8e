#pragma once

#include <string>

#include "engine/entity.hpp"
#include "engine/game.hpp"
#include "shell/names.hpp"

namespace aircup {

// The picker's controller: makes the catalogue maps and an empty selection when the picker
// opens, moves on to the tournament once every player has a nation, and names the centred one.
class Globalwm final : public Entity {
  public:
    Globalwm() : Entity("globalwm") {}
    void create(Game& game) override;
    void endUpdate(Game& game) override;
    void drawBegin(Game& game, Draw& d) override;  // the screen's backdrop
    void draw(Game& game, Draw& d) override;
    void dumpFields(nlohmann::json& out) const override;

  private:
    std::string centred_;  // the centred nation at the last end-update, for the dump
};

// Picks the centred nation for a single player; with several players it starts the cup once
// two or more are registered. Grey while it cannot start.
class Pickbutton final : public Entity {
  public:
    Pickbutton() : Entity("pickbutton") {}
    void create(Game& game) override;
    void beginUpdate(Game& game) override;
    void pressed(Game& game, int point) override;
    void back(Game& game) override { game.gotoScreen(kMainMenuScreen); }
    void screenEnd(Game& game) override;
    void dumpFields(nlohmann::json& out) const override;
    void focusTargets(const Game& game, std::vector<FocusTarget>& out) const override;

    // Tinted grey: several players are picking and fewer than two are registered.
    bool grey() const;
};

// The picker's title image.
class Pickerlabel final : public Entity {
  public:
    Pickerlabel() : Entity("pickerlabel") {}
    void create(Game& game) override;
};

// The picker screen's creation step: a new selection around the last nation picked.
void createPicker(Game& game);

}  // namespace aircup
