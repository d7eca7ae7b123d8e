#pragma once

#include <string>

#include "match/body_entity.hpp"

namespace aircup {

// Frame timers of the left paddle.
inline constexpr int kHoldOffTimer = 0;  // after its own hit: no attack while it reads 2 or more
inline constexpr int kAimTimer = 1;      // re-aim interval of the attack
inline constexpr int kStartTimer = 2;    // the start hold-off
inline constexpr int kStartHoldOffFrames = 25;
// The human paddle kicks off this far across the pitch (a fraction of its width); the opponent
// at the mirrored place.
inline constexpr double kHomeFraction = 0.9;

// The right paddle, the human player's.
class Wmyou final : public BodyEntity {
  public:
    Wmyou() : BodyEntity("wmyou") { upright_ = true; }
    explicit Wmyou(const PitchSetup& setup) : BodyEntity("wmyou", setup) { upright_ = true; }
    int canfollow = -1;  // the touch point driving the paddle, -1 when none

    void create(Game& game) override;
    void beginUpdate(Game& game) override;
    void update(Game& game) override { sync(game); }
    void endUpdate(Game& game) override;
    void destroy(Game& game) override;
    void dumpFields(nlohmann::json& out) const override;
    void saveFields(nlohmann::json& out) const override;
    void loadFields(Game& game, const nlohmann::json& in) override;

  private:
    int steerIdle_ = 0;  // frames the player steering by keys or gamepad has let go
};

// The left paddle: the computer opponent, or a second human on the same device.
class Wmenemy final : public BodyEntity {
  public:
    Wmenemy() : BodyEntity("wmenemy") { upright_ = true; }
    explicit Wmenemy(const PitchSetup& setup) : BodyEntity("wmenemy", setup) { upright_ = true; }
    int canfollow = -1;
    double sx = 0, sy = 0;  // the velocity of the last aim of the attack
    double lowesti = 90;    // frames until the nearest predicted interception; 90 = none
    double defendtox = 0, defendtoy = 0;

    void create(Game& game) override;
    void beginUpdate(Game& game) override;
    void timer(Game& game, int index) override;
    void update(Game& game) override { sync(game); }
    void keyPressed(Game& game, Key key) override;
    void keyHeld(Game& game, Key key) override;
    void endUpdate(Game& game) override;
    void destroy(Game& game) override;
    void dumpFields(nlohmann::json& out) const override;
    void saveFields(nlohmann::json& out) const override;
    void loadFields(Game& game, const nlohmann::json& in) override;

    // Its own hard hit sent the ball off: no attack for a moment.
    void holdAttack() { timers[kHoldOffTimer] = kHoldOffFrames; }
    static constexpr int kHoldOffFrames = 10;

  private:
    int steerIdle_ = 0;
};

// The fixture both paddles share.
FixtureDef paddleFixture(const PitchSetup& setup);

// The drags: the paddle heads for a point just left of its finger, within its half and the
// touch lines, at no more than its top speed.
void dragpaddle(Game& game, Wmyou& paddle);
void dragpaddle2(Game& game, Wmenemy& paddle);

// Width and height of a paddle's image (the body's diameter when the image is unknown).
Vec2 paddleSize(const Game& game, const Entity& paddle);

// The opponent's strength from the difficulty setting and the nation's opponent rating.
double opponentDifficulty(double dif, double rating, bool smallLayout);
// The opponent rating of the nation whose paddle image is `sprite`; 0 for an unknown image.
double ratingOfSprite(const Game& game, const std::string& sprite);

}  // namespace aircup
