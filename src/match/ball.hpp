#pragma once

#include "match/body_entity.hpp"

namespace aircup {

inline constexpr int kBallContactTimer = 0;  // fires one frame after the left paddle's touch
inline constexpr double kBallRestitution = 0.8;

// The ball: goals, the lingering counters that pause the match clock, the nudges off the walls
// and the opponent's interception prediction.
class Wmball final : public BodyEntity {
  public:
    Wmball() : BodyEntity("wmball") {}
    explicit Wmball(const PitchSetup& setup) : BodyEntity("wmball", setup) {}

    double side = 0;                  // 1 left of the centre line, 2 right of it
    double sidel = 0;                 // slow frames on the left half since the ball last entered it
    double sider = 0;                 // the same on the right half
    double timerpause = 0;            // 1 in a frame in which the match clock must not advance
    double i = 90, nyx = 0, nyy = 0;  // the interception prediction the opponent reads

    void create(Game& game) override;
    void destroy(Game& game) override;
    void screenStart(Game& game) override;
    void update(Game& game) override;
    void timer(Game& game, int index) override;
    void contact(Game& game, Entity& other) override;
    void keyPressed(Game& game, Key key) override;
    void endUpdate(Game& game) override;
    void dumpFields(nlohmann::json& out) const override;
    void saveFields(nlohmann::json& out) const override;
    void loadFields(Game& game, const nlohmann::json& in) override;

  private:
    void goal(Game& game, bool byLeftPaddle);
    void linger(Game& game);
    void keepOnField(Game& game);
};

// Width and height of the ball's image (its diameter when the image is unknown).
Vec2 ballSize(const Game& game, const Entity& ball);

}  // namespace aircup
