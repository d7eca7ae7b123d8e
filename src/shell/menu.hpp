#pragma once

#include "shell/button.hpp"

namespace aircup {

inline constexpr Color kMenuHeldTint = Color::hex(0xFF00FF);

// Play: opens a new team selection. Its creation does the main-menu entry work.
class Playbutton final : public Button {
  public:
    Playbutton() : Button("playbutton", kMenuHeldTint, ActsOn::Release) { focusPriority = 1; }
    void create(Game& game) override;
    void gameStart(Game& game) override;
    void back(Game& game) override { game.end(); }

  protected:
    void act(Game& game, int point) override;
};

class Settingsbutton final : public Button {
  public:
    Settingsbutton() : Button("settingsbutton", kMenuHeldTint, ActsOn::Release) {}
    void create(Game&) override { image = "settingsbutton"; }

  protected:
    void act(Game& game, int point) override;
};

// The headline: its own image and a second one beside it at twice the size.
class Headline final : public Entity {
  public:
    Headline() : Entity("Headline") {}
    void create(Game&) override;
    void drawBegin(Game& game, Draw& d) override;  // the menu's backdrop, under everything
    void draw(Game& game, Draw& d) override;
};

// The title badge: pulses between 0.6 and 1 and rocks between about -20 and +20 degrees.
class Obj2014 final : public Entity {
  public:
    Obj2014() : Entity("obj2014") {}
    void create(Game&) override;
    void update(Game&) override;
    void dumpFields(nlohmann::json& out) const override;

  private:
    bool shrinking_ = true;
    bool rising_ = true;
};

// An image with a gloss sweeping over it.
class Shinyexperiment final : public Entity {
  public:
    Shinyexperiment() : Entity("shinyexperiment") {}
    void create(Game&) override;
    void draw(Game& game, Draw& d) override;
};

// A line at the foot of the menu while this run keeps nothing: the store found a file there
// that it must leave alone.
class Savenotice final : public Entity {
  public:
    Savenotice() : Entity("savenotice") {}
    void create(Game& game) override;
    void draw(Game& game, Draw& d) override;
    void dumpFields(nlohmann::json& out) const override;

  private:
    std::string text_;
};

// The backdrop of the menu screens: a gradient over the whole current screen.
void drawBackdrop(Game& game, Draw& d);

// Creates the main menu's entities; `spawnPanel` puts the panel that stands beside the buttons
// at the place the menu keeps for it.
void createMainMenu(Game& game, void (*spawnPanel)(Game&, Vec2 at));

}  // namespace aircup
