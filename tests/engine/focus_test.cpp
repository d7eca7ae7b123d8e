#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_game.hpp"

namespace aircup {
namespace {

using testing::TestGame;

// A square of 40 units that notes the touches it gets and offers itself to the focus.
class Pad final : public Entity {
  public:
    Pad(std::string name, int priority, std::vector<std::string>* log)
        : Entity("pad"), name_(std::move(name)), priority_(priority), log_(log) {}
    Rect bbox(const Game&) const override { return {x - 20, y - 20, x + 20, y + 20}; }
    void pressed(Game&, int p) override {
        log_->push_back(name_ + " pressed " + std::to_string(p));
    }
    void released(Game&, int) override { log_->push_back(name_ + " released"); }
    void focusTargets(const Game& g, std::vector<FocusTarget>& out) const override {
        out.push_back({bbox(g), priority_});
    }
    bool focusStep(Game&, Direction d) override {
        if (!turns || d != Direction::Right) return false;
        log_->push_back(name_ + " turned");
        return true;
    }
    bool turns = false;

  private:
    std::string name_;
    int priority_;
    std::vector<std::string>* log_;
};

struct FocusGame : TestGame {
    FocusGame() : TestGame({400, 200}) {
        game->addScreen({"only", {400, 200}, [this](Game& g) {
                             // A row of three, the middle one first, and one below the left.
                             g.spawn<Pad>(50, 50, "left", 0, &log);
                             g.spawn<Pad>(200, 50, "middle", 1, &log);
                             g.spawn<Pad>(350, 60, "right", 0, &log);
                             g.spawn<Pad>(60, 150, "below", 0, &log);
                         }});
        game->setFirstScreen("only");
        game->start();
    }
    void key(Key k) {
        game->input().queue({InputEvent::Type::KeyDown, 0, {}, k});
        game->input().queue({InputEvent::Type::KeyUp, 0, {}, k});
        frames(2);
    }
    std::string focused() {
        const Entity* e = game->focus().focusedEntity(*game);
        if (!e || !game->focus().shown()) return "";
        return e->x == 50 ? "left" : e->x == 200 ? "middle" : e->x == 350 ? "right" : "below";
    }
    std::vector<std::string> log;
};

TEST(Focus, ArrowsMoveItToTheNearestPlaceThatWay) {
    FocusGame f;
    EXPECT_EQ(f.focused(), "");  // nothing shows before a key
    f.key(Key::Left);
    EXPECT_EQ(f.focused(), "middle") << "the first key shows the first place, moving nothing";
    struct Step {
        Key key;
        const char* to;
    } steps[] = {{Key::Right, "right"}, {Key::Right, "right"}, {Key::Left, "middle"},
                 {Key::Left, "left"},   {Key::Down, "below"},  {Key::Up, "left"}};
    for (const Step& s : steps) {
        f.key(s.key);
        EXPECT_EQ(f.focused(), s.to) << keyName(s.key);
    }
    EXPECT_TRUE(f.log.empty()) << "moving the focus presses nothing";
}

TEST(Focus, EnterTapsThePlaceThroughTheTouchesAndAFingerHidesIt) {
    FocusGame f;
    f.key(Key::Enter);  // shows the first place and presses it at once
    f.frames(2);
    EXPECT_EQ(f.log, (std::vector<std::string>{"middle pressed 0", "middle released"}));
    EXPECT_FALSE(f.game->input().touch(0).down);
    f.game->input().queue({InputEvent::Type::TouchDown, 1, {5, 5}});
    f.frames(1);
    EXPECT_EQ(f.focused(), "") << "a finger hides the focus";
    f.key(Key::Down);
    EXPECT_EQ(f.focused(), "middle") << "and a key shows it where it was";
}

TEST(Focus, AnEntityMayTakeAnArrowForItself) {
    FocusGame f;
    for (Entity* e : f.game->entities())
        if (e->x == 200) static_cast<Pad*>(e)->turns = true;
    f.key(Key::Down);
    f.key(Key::Right);
    EXPECT_EQ(f.focused(), "middle");
    EXPECT_EQ(f.log, std::vector<std::string>{"middle turned"});
    // Held, the arrow comes again and again after a moment, as a held key repeats.
    f.game->input().queue({InputEvent::Type::KeyDown, 0, {}, Key::Right});
    f.frames(20);
    EXPECT_EQ(f.log.size(), 2u);
    f.frames(40);
    EXPECT_GE(f.log.size(), 6u);
}

TEST(Focus, ANewScreenTakesNoStepFromAnArrowHeldOverOrPressedAsItOpens) {
    // A player steering by the arrows as a screen ends must not walk the next one's focus.
    FocusGame f;
    f.game->addScreen({"next", {400, 200}, [&f](Game& g) {
                           g.spawn<Pad>(50, 50, "left", 0, &f.log);
                           g.spawn<Pad>(200, 50, "middle", 1, &f.log);
                       }});
    f.key(Key::Down);  // the focus shows
    f.game->input().queue({InputEvent::Type::KeyDown, 0, {}, Key::Left});
    f.frames(1);
    f.game->gotoScreen("next");
    f.frames(40);  // held through the switch and long past the repeat's delay
    EXPECT_EQ(f.focused(), "middle") << "an arrow held over moves nothing";
    f.game->input().queue({InputEvent::Type::KeyUp, 0, {}, Key::Left});
    f.frames(1);
    f.game->gotoScreen("only");
    f.frames(1);
    f.key(Key::Left);  // pressed as the screen opens
    EXPECT_EQ(f.focused(), "middle");
    f.frames(10);
    f.key(Key::Left);
    EXPECT_EQ(f.focused(), "left") << "a moment later the arrows work again";
}

}  // namespace
}  // namespace aircup
