/*
 * Runs one collision through the game's own frame loop: a puck flies into a board, and its contact
 * callback removes the board. Both entities create their body under their own id, which ties the
 * body to the entity. The test runs frames until the board is gone, then changes screen to see the
 * puck's body go too.
 */
#include <gtest/gtest.h>

#include "engine/assets.hpp"
#include "engine/clock.hpp"
#include "engine/game.hpp"
#include "engine/store.hpp"
#include "support/test_game.hpp"

namespace aircup {
namespace {

// The frame loop's side of the physics: bodies go with their entity, and a contact callback may
// remove the partner without the partner hearing of the contact.
struct Puck : Entity {
    Puck() : Entity("puck") {}
    void create(Game& game) override {
        body = game.physics().createBody(
            id(), {.position = {x, y}, .velocity = {30, 0}, .bullet = true},
            {.radius = 49, .restitution = 0.8, .category = 1, .mask = 2});
    }
    void contact(Game& game, Entity& other) override {
        ++contacts;
        game.remove(other);
    }
    BodyId body;
    int contacts = 0;
};

struct Board : Entity {
    explicit Board(int* heard) : Entity("board"), heard(heard) {}
    void create(Game& game) override {
        // The returned handle is dropped, so the owner id passed here is the board's only tie to
        // its body.
        game.physics().createBody(id(), {.type = BodyType::Static, .position = {x, y}},
                                  {.box = {200, 2000}, .category = 2, .mask = 1});
    }
    void contact(Game&, Entity&) override { ++*heard; }
    int* heard;
};

TEST(PhysicsInGame, ContactRemovesThePartnerWhichHearsNothing) {
    testing::TestGame t;
    Game& game = *t.game;
    int boardHeard = 0;
    game.addScreen({.name = "rink", .create = [&](Game& g) {
                        g.spawn<Puck>(500, 540);
                        g.spawn<Board>(1100, 540, &boardHeard);
                    }});
    game.addScreen({.name = "empty", .create = {}});
    game.setFirstScreen("rink");
    game.start();

    Puck* puck = game.find<Puck>();
    ASSERT_TRUE(puck && game.find<Board>());
    // Copied now because the last check needs the handle after the screen change, when the puck
    // itself is gone.
    const BodyId body = puck->body;
    // The board's left edge is at 1100 - 100 = 1000, so the puck touches it with its centre at
    // 951, in the 16th frame at 30 a frame.
    for (int i = 0; i < 30 && game.find<Board>(); ++i)
        game.frame();
    EXPECT_EQ(puck->contacts, 1);
    EXPECT_EQ(boardHeard, 0);
    EXPECT_EQ(game.find<Board>(), nullptr);
    EXPECT_EQ(game.physics().bodyCount(), 1u);
    EXPECT_LT(game.physics().velocity(body).x, 0) << "the puck bounced before it heard";

    game.gotoScreen("empty");
    game.frame();
    EXPECT_EQ(game.physics().bodyCount(), 0u);
    EXPECT_FALSE(game.physics().exists(body));
}

}  // namespace
}  // namespace aircup
