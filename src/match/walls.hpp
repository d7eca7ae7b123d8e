#pragma once

#include "match/body_entity.hpp"

namespace aircup {

// The border bodies. Their inner edges lie on the border lines and they follow the ball, so
// that each faces the ball wherever it is; the end walls wait at the mouth's edges instead of
// closing it. Only their own code moves them.
//
// They are far thicker than the borders: a ball pressed into a wall is always nearer its inner
// face than any other, so the wall pushes it back onto the field and never out behind it.
inline constexpr double kWallThickness = 400;
inline constexpr double kEndWallHeight = 128;  // ends exactly at the mouth's edge when waiting

// A top or bottom side wall: its x is the ball's.
class Leftright final : public BodyEntity {
  public:
    Leftright() : BodyEntity("leftright"), bottom_(false) {}
    Leftright(const PitchSetup& setup, bool bottom)
        : BodyEntity("leftright", setup), bottom_(bottom) {}
    void create(Game& game) override;
    void update(Game& game) override;
    void saveFields(nlohmann::json& out) const override;
    void loadFields(Game& game, const nlohmann::json& in) override;

  private:
    static auto fields();
    bool bottom_;
};

// An end wall beside the goal mouths: its y is the ball's, outside the mouth.
class Updown : public BodyEntity {
  public:
    Updown(std::string type, bool right) : BodyEntity(std::move(type)), right_(right) {}
    Updown(std::string type, const PitchSetup& setup, bool right)
        : BodyEntity(std::move(type), setup), right_(right) {}
    void create(Game& game) override;
    void update(Game& game) override;

  private:
    bool right_;
};

// The ball treats the two ends differently, so they are two types.
class UpdownLeft final : public Updown {
  public:
    UpdownLeft() : Updown("updownleft", false) {}
    explicit UpdownLeft(const PitchSetup& setup) : Updown("updownleft", setup, false) {}
};
class UpdownRight final : public Updown {
  public:
    UpdownRight() : Updown("updownright", true) {}
    explicit UpdownRight(const PitchSetup& setup) : Updown("updownright", setup, true) {}
};

// Where an end wall faces a ball at height y: y itself, except inside the goal mouth, where the
// wall waits at the mouth's nearer edge; a ball exactly at mid-height draws it to the middle.
double endWallHeight(double y, double H, double topboarder);

}  // namespace aircup
