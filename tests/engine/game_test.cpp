/*
 * Drives a small game frame by frame and checks the order of entity callbacks, timers, screen
 * switches, restarts, touches, motion and modal dialogs, then tests input queueing and seeded
 * random numbers on their own. Recorders append tagged callback names to one log in the fixture,
 * and the tests compare or search that log. The fixture has already started the game when a test
 * body begins, so the log holds the start-up entries until take() empties it. Tests set up timers,
 * hooks or queued input first and then call frame(), which brings out the effects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_game.hpp"

namespace aircup {
namespace {

using testing::TestGame;

// Records every callback it receives, with its own tag, into a shared log.
class Recorder : public Entity {
  public:
    // The log is borrowed and must outlive the entity. Recorders share it so that the order of
    // callbacks across entities shows, and the tag tells whose entry it is.
    Recorder(std::vector<std::string>* log, std::string tag)
        : Entity("recorder"), log_(log), tag_(std::move(tag)) {}
    void create(Game&) override { note("create"); }
    void gameStart(Game&) override { note("gameStart"); }
    void screenStart(Game&) override { note("screenStart"); }
    void screenEnd(Game&) override { note("screenEnd"); }
    void beginUpdate(Game&) override { note("beginUpdate"); }
    void timer(Game&, int i) override { note("timer" + std::to_string(i)); }
    void pressed(Game&, int p) override { note("pressed" + std::to_string(p)); }
    void held(Game&, int p) override { note("held" + std::to_string(p)); }
    void released(Game&, int p) override { note("released" + std::to_string(p)); }
    void back(Game&) override { note("back"); }
    // The entry is written before the hook runs, so whatever the hook sets off, such as a screen
    // switch, is logged after this update.
    void update(Game& g) override {
        note("update");
        if (onUpdate) onUpdate(g, *this);
    }
    void endUpdate(Game&) override { note("endUpdate"); }
    void drawBegin(Game&, Draw&) override { note("drawBegin"); }
    void draw(Game&, Draw&) override { note("draw"); }
    void drawEnd(Game&, Draw&) override { note("drawEnd"); }
    void overlay(Game&, Draw&) override { note("overlay"); }
    // A square of 20 units around the position: the recorder at (50, 50) covers 40 to 60 on both
    // axes, which decides the touches it gets.
    Rect bbox(const Game&) const override { return {x - 10, y - 10, x + 10, y + 10}; }

    std::function<void(Game&, Recorder&)> onUpdate;

  private:
    void note(const std::string& what) { log_->push_back(tag_ + ":" + what); }
    std::vector<std::string>* log_;
    std::string tag_;
};

// Its value shows whether a restart built a new state, since one fresh from the factory starts at
// 0.
struct Counter final : GameState {
    int value = 0;
};

// The screen builders set a and b whenever their screen opens, so each points at the latest entity
// built there, and b is null until the second screen opens. Neither pointer owns its entity, so a
// must not be used after its screen has been left.
class GameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Game& g = *t.game;
        g.setStateFactory([] { return std::make_unique<Counter>(); });
        g.addScreen({"first", {100, 100}, [this](Game& game) {
                         a = &game.spawn<Recorder>(50, 50, &log, "a");
                     }});
        g.addScreen({"second", {200, 100}, [this](Game& game) {
                         b = &game.spawn<Recorder>(0, 0, &log, "b");
                     }});
        g.setFirstScreen("first");
        g.start();
    }
    // Hands over the entries so far and leaves the log empty, so the next comparison sees only
    // what follows.
    std::vector<std::string> take() { return std::exchange(log, {}); }

    TestGame t;
    std::vector<std::string> log;
    Recorder* a = nullptr;
    Recorder* b = nullptr;
};

TEST_F(GameTest, StartCreatesTheFirstScreenThenStartsTheGame) {
    EXPECT_EQ(take(), (std::vector<std::string>{"a:create", "a:screenStart", "a:gameStart"}));
    EXPECT_EQ(t.game->screen(), "first");
}

TEST_F(GameTest, OneFrameRunsTheCallbacksInOrder) {
    take();
    // A timer set to 1 reaches zero in the very next frame, so its callback falls into the one
    // frame checked here.
    a->timers[3] = 1;
    t.game->input().queue({InputEvent::Type::TouchDown, 0, {960, 540}});  // the screen's centre
    t.game->input().queue({InputEvent::Type::KeyDown, 0, {}, Key::Back});
    t.game->frame();
    // Without a renderer nothing is drawn.
    EXPECT_EQ(take(), (std::vector<std::string>{"a:beginUpdate", "a:timer3", "a:pressed0",
                                                "a:held0", "a:back", "a:update", "a:endUpdate"}));
}

TEST_F(GameTest, TimersCountDownFireAtZeroAndGoIdle) {
    // Counts 3, 2, 1 and fires on reaching zero in the third frame, after which -1 marks it idle.
    a->timers[0] = 3;
    a->timers[1] = 0;  // a timer set to zero fires in the next frame
    std::vector<std::uint64_t> fired;
    t.game->frame();
    EXPECT_EQ(a->timers[0], 2);
    EXPECT_EQ(a->timers[1], -1);
    t.game->frame();
    t.game->frame();
    EXPECT_EQ(a->timers[0], -1);
    int fires = 0;
    for (const auto& l : log)
        fires += l == "a:timer0";
    EXPECT_EQ(fires, 1);
}

TEST_F(GameTest, SwitchHappensAfterTheAskingCallbackAndKeepsPersistentEntities) {
    auto& keeper = t.game->spawn<Recorder>(0, 0, &log, "p");
    keeper.persistent = true;
    a->onUpdate = [](Game& g, Recorder&) { g.gotoScreen("second"); };
    take();
    t.game->frame();
    const auto got = take();
    // The persistent entity's update is skipped: the switch comes right after a's update.
    EXPECT_EQ(got, (std::vector<std::string>{"a:beginUpdate", "p:beginUpdate", "a:update",
                                             "a:screenEnd", "p:screenEnd", "b:create",
                                             "p:screenStart", "b:screenStart"}));
    EXPECT_EQ(t.game->screen(), "second");
    EXPECT_EQ(t.game->screenSize().x, 200);
    // The persistent p and the new b remain; a went with its screen.
    EXPECT_EQ(t.game->findAll<Recorder>().size(), 2u);
}

// Unlike a screen switch, a restart drops persistent entities too, so only one recorder is left.
// The builder runs again and points a at the new entity. The log ends with gameStart, so no update
// callback follows the restart within that frame.
TEST_F(GameTest, RestartDiscardsEverythingAndStartsFresh) {
    t.game->state<Counter>().value = 7;
    auto& keeper = t.game->spawn<Recorder>(0, 0, &log, "p");
    keeper.persistent = true;
    t.game->gotoScreen("second");
    t.game->frame();
    t.game->restart();
    t.game->frame();
    EXPECT_EQ(t.game->screen(), "first");
    EXPECT_EQ(t.game->state<Counter>().value, 0);
    ASSERT_EQ(t.game->findAll<Recorder>().size(), 1u);
    EXPECT_EQ(t.game->find<Recorder>(), a);  // the first screen's fresh entity
    EXPECT_EQ(log.back(), "a:gameStart");
}

TEST_F(GameTest, RemovedEntitiesGetNoFurtherCallbacksAndTheirIdsFindNothing) {
    Recorder& c = t.game->spawn<Recorder>(0, 0, &log, "c");
    // The id is taken while c is still alive, because the reference must not be used once the
    // entity is removed.
    const EntityId id = c.id();
    a->onUpdate = [&c](Game& g, Recorder&) { g.remove(c); };
    take();
    t.game->frame();
    for (const auto& l : take()) {
        // Searching from position 0 only makes this a prefix test. The one entry allowed is
        // beginUpdate, which ran before a's update removed c.
        if (l.rfind("c:", 0) == 0) {
            EXPECT_EQ(l, "c:beginUpdate");
        }
    }
    EXPECT_EQ(t.game->entity(id), nullptr);
}

TEST_F(GameTest, TouchesAreHitTestedInScreenUnits) {
    // 100 x 100 screen on a 1920 x 1080 display: scale 10.8, offset 420 px horizontally.
    const Letterbox lb = t.game->letterbox();
    EXPECT_DOUBLE_EQ(lb.scale, 10.8);
    EXPECT_DOUBLE_EQ(lb.offset.x, 420);
    take();
    // Maps back to (50, 50), the middle of a.
    t.game->input().queue({InputEvent::Type::TouchDown, 2, {420 + 50 * 10.8, 50 * 10.8}});
    t.game->frame();
    EXPECT_NE(std::find(log.begin(), log.end(), "a:pressed2"), log.end());
    take();
    // Maps to x = (10 - 420) / 10.8, about -38, far outside a. The release carries no position of
    // its own and counts where the touch last was, so a is not told of it.
    t.game->input().queue({InputEvent::Type::TouchMove, 2, {10, 10}});
    t.game->input().queue({InputEvent::Type::TouchUp, 2, {}});
    t.game->frame();
    EXPECT_EQ(std::find(log.begin(), log.end(), "a:released2"), log.end());
}

// The entity moves first and friction acts afterwards: steps of 5, 3 and 1 take x from 50 to 59.
// The last step stops at 0 rather than going on to -1, and friction pulls a negative speed up
// towards zero as well.
TEST_F(GameTest, HorizontalSpeedMovesAndFrictionSlowsToZero) {
    a->hspeed = 5;
    a->friction = 2;
    t.game->frame();
    EXPECT_DOUBLE_EQ(a->x, 55);
    EXPECT_DOUBLE_EQ(a->hspeed, 3);
    t.game->frame();
    t.game->frame();
    EXPECT_DOUBLE_EQ(a->x, 59);
    EXPECT_DOUBLE_EQ(a->hspeed, 0);
    a->hspeed = -3;
    t.game->frame();
    EXPECT_DOUBLE_EQ(a->hspeed, -1);
}

TEST_F(GameTest, ModalDialogHoldsFramesUntilAnswered) {
    std::optional<std::string> answer;
    a->onUpdate = [&](Game& g, Recorder& r) {
        r.onUpdate = nullptr;
        g.prompt("Name?", "", [&](Game&, std::optional<std::string> text) { answer = text; });
    };
    t.game->frame();
    // Read after the frame that opened the prompt, so the next call to frame() must leave it
    // unchanged.
    const auto frames = t.game->frameCount();
    t.game->frame();
    EXPECT_EQ(t.game->frameCount(), frames);
    ASSERT_NE(t.game->modal(), nullptr);
    t.game->answerModal("Ann");
    // The answer is there before another frame runs, so answerModal() calls the callback itself.
    EXPECT_EQ(answer, "Ann");
    t.game->frame();
    EXPECT_EQ(t.game->frameCount(), frames + 1);
}

// The release waits one frame, so code that looks at touches once a frame still sees the press.
// The flags pressed and released each last a single frame.
TEST(InputTest, TapWithinOneFrameIsPressedThenReleased) {
    Input in;
    in.queue({InputEvent::Type::TouchDown, 1, {5, 6}});
    in.queue({InputEvent::Type::TouchUp, 1, {}});
    in.beginFrame();
    EXPECT_TRUE(in.touch(1).pressed);
    EXPECT_TRUE(in.touch(1).down);
    EXPECT_FALSE(in.touch(1).released);
    in.beginFrame();
    EXPECT_TRUE(in.touch(1).released);
    EXPECT_FALSE(in.touch(1).down);
    // The release event has an empty position, yet the touch stays where it was pressed.
    EXPECT_DOUBLE_EQ(in.touch(1).pos.x, 5);
    in.beginFrame();
    EXPECT_FALSE(in.touch(1).released);
}

TEST(InputTest, MovesThatComeWithAPressWaitForTheNextFrame) {
    Input in;
    in.queue({InputEvent::Type::TouchDown, 0, {900, 520}});
    in.queue({InputEvent::Type::TouchMove, 0, {800, 520}});
    in.queue({InputEvent::Type::TouchMove, 0, {500, 520}});
    in.queue({InputEvent::Type::TouchUp, 0, {}});
    in.beginFrame();
    EXPECT_TRUE(in.touch(0).pressed);
    EXPECT_DOUBLE_EQ(in.touch(0).pos.x, 900);
    in.beginFrame();  // the moves, then the release where the swipe ended
    EXPECT_TRUE(in.touch(0).released);
    EXPECT_DOUBLE_EQ(in.touch(0).pos.x, 500);
}

TEST(InputTest, KeyNames) {
    EXPECT_EQ(keyFromName("back"), Key::Back);
    EXPECT_EQ(keyFromName("space"), Key::Space);
    EXPECT_EQ(keyFromName("t"), letterKey('t'));
    // Single letters are matched in lower case only, and an unknown longer name gives no key.
    EXPECT_EQ(keyFromName("T"), std::nullopt);
    EXPECT_EQ(keyFromName("ab"), std::nullopt);
}

// A generator given a seed keeps its sequence even when asked to reseed from the clock. Values lie
// from 0 up to but not including the bound.
TEST(RandomTest, SeededSequencesRepeatAndReseedingKeepsThem) {
    Random r1(42), r2(42);
    r2.reseedFromClock();
    for (int i = 0; i < 100; ++i) {
        const double v = r1.uniform(650);
        EXPECT_EQ(v, r2.uniform(650));
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 650);
    }
    std::vector<int> items{1, 2, 3, 4, 5};
    r1.shuffle(items);
    // Sorting undoes the shuffle, so the comparison shows that no item was lost or doubled,
    // whatever the order.
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::vector<int>{1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace aircup
