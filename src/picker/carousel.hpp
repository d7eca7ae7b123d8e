#pragma once

#include <string>

#include "engine/entity.hpp"
#include "engine/game.hpp"

namespace aircup {

inline constexpr int kCarouselEntities = 7;
inline constexpr double kPickerDesignHeight = 1080;  // picker entities are placed for this height

// One of the seven entries of the nation carousel. All seven move together: each follows the
// first touch, they glide with friction, wrap round the ring and snap the centred one into place.
class ObjectPicker final : public Entity {
  public:
    static constexpr double kFriction = 2;
    static constexpr double kSpeedLimit = 200;
    static constexpr double kDragDeadZone = 6;  // a touch must move this far before it drags
    static constexpr double kSnapSpeed = 8;     // below this the centred entry snaps
    static constexpr double kTapSlack = 4;      // a tap moves less than this sideways
    static constexpr double kTapReach = 267;    // times the scale: how far from the centre
    static constexpr double kLargestScale = 1.7;
    static constexpr double kSmallestScale = 0.7;

    explicit ObjectPicker(int nation);
    void create(Game& game) override;
    void endUpdate(Game& game) override;
    void overlap(Game& game, Entity& other) override;
    const char* overlapType() const override { return "object_picker"; }
    void draw(Game& game, Draw& d) override;
    // The unscaled paddle image: the overlap test ignores the drawing scale.
    Rect bbox(const Game& game) const override;
    void dumpFields(nlohmann::json& out) const override;
    // The centred entry is the carousel's place for the focus; left and right turn the ring.
    void focusTargets(const Game& game, std::vector<FocusTarget>& out) const override;
    bool focusStep(Game& game, Direction d) override;

    int nation() const { return nation_; }
    const std::string& nationName() const;
    double scale() const { return xscale; }
    double startX() const { return startx_; }

  private:
    void setNation(Game& game, int nation);
    // The scale an entry has where it stands at atX: largest at the centre of the screen.
    static double scaleAt(const Game& game, double atX);
    void rescale(Game& game);
    void drag(Game& game);
    void wrap(Game& game);
    void snap(Game& game);
    void tap(Game& game);

    int nation_;
    double savemx_ = 0;   // touch x when the touch went down
    double save2mx_ = 0;  // touch x last used for dragging
    double startx_ = 0;
};

// The width s of a large paddle image at scale 1, from the set the layout uses.
double paddleWidth(const Game& game);
// The ring's period: the seven entries stand P / 7 apart.
double carouselPeriod(const Game& game);
// The entry nearest the screen's horizontal centre (the first created of two as near).
ObjectPicker* centredPicker(const Game& game);
// The nation the centred entry shows, read from its paddle image as the layout says.
std::string centredNation(Game& game);

}  // namespace aircup
