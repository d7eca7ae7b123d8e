#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/geometry.hpp"
#include "engine/input.hpp"

namespace aircup {

class Game;
class Draw;

inline constexpr int kFrameTimers = 12;
using EntityId = std::uint64_t;  // never reused, so a stale id finds nothing
inline constexpr EntityId kNoEntity = 0;

// Base of every entity. Callbacks are named after the frame order and do nothing by default.
class Entity {
  public:
    explicit Entity(std::string type) : type_(std::move(type)) { timers.fill(-1); }
    virtual ~Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    const std::string& type() const { return type_; }
    EntityId id() const { return id_; }
    bool removed() const { return removed_; }

    // Life cycle.
    virtual void create(Game&) {}
    virtual void gameStart(Game&) {}    // every start of the game, a restart included
    virtual void screenStart(Game&) {}  // after the screen's entities exist, persistent ones too
    virtual void screenEnd(Game&) {}    // the screen is left (or the game restarts)
    virtual void destroy(Game&) {}      // the entity is removed

    // One frame, in this order.
    virtual void beginUpdate(Game&) {}
    virtual void timer(Game&, int /*index*/) {}
    virtual void pressed(Game&, int /*point*/) {}   // a touch went down on the entity
    virtual void held(Game&, int /*point*/) {}      // a touch is down on the entity
    virtual void released(Game&, int /*point*/) {}  // a touch was lifted on the entity
    virtual void keyPressed(Game&, Key) {}
    virtual void keyHeld(Game&, Key) {}
    virtual void back(Game&) {}  // the device Back key
    virtual void update(Game&) {}
    virtual void contact(Game&, Entity& /*other*/) {}
    // Called for every entity of overlapType() whose rectangle meets this one's.
    virtual const char* overlapType() const { return nullptr; }
    virtual void overlap(Game&, Entity& /*other*/) {}
    virtual void endUpdate(Game&) {}
    // The last logic of every frame that is drawn (none while a modal dialog is up), after any
    // screen switch and whether or not a renderer draws it: what the picture shows settles here,
    // so that the drawing callbacks only read.
    virtual void beforeDrawing(Game&) {}
    virtual void drawBegin(Game&, Draw&) {}
    virtual void draw(Game& game, Draw& draw);  // default: the entity's image
    virtual void drawEnd(Game&, Draw&) {}
    virtual void overlay(Game&, Draw&) {}  // display pixels, once per frame

    // Where a keyboard's or gamepad's focus may rest on the entity, each place pressed with a tap
    // at its centre (none by default). The highest priority takes the focus when a screen opens.
    struct FocusTarget {
        Rect rect;
        int priority = 0;
    };
    virtual void focusTargets(const Game&, std::vector<FocusTarget>&) const {}
    // An arrow while the focus is on one of those places: true when the entity used it itself
    // (the carousel turns) instead of the focus moving on.
    virtual bool focusStep(Game&, Direction) { return false; }

    // The rectangle touches are tested against: by default the image's rectangle at its scale.
    virtual Rect bbox(const Game& game) const;
    virtual bool hitTest(const Game& game, Vec2 p) const { return bbox(game).contains(p); }
    // The entity's own fields for the state dump, by their names.
    virtual void dumpFields(nlohmann::json&) const {}
    // The snapshot of the running game: by default the dumped fields. An entity whose state goes
    // beyond what it dumps writes the rest here too, and reads it all back in loadFields, which
    // runs once every entity and body of the snapshot exists again (create() does not run).
    virtual void saveFields(nlohmann::json& out) const { dumpFields(out); }
    virtual void loadFields(Game&, const nlohmann::json&) {}

    // Where the entity is drawn: between where it stood when the frame began and where it stands
    // now, as far as the picture lies between the two (Game::blend); exactly here at 1.
    Vec2 drawnAt(const Game& game) const;
    double drawnAngle(const Game& game) const;
    // The entity's move in this frame is a jump (it wrapped round, it was put back): it is drawn
    // where it lands at once rather than swept across the way between.
    void jumped() { start_.reset(); }

    // Common fields.
    double x = 0, y = 0;
    std::string image;
    double xscale = 1, yscale = 1;
    double angle = 0;  // degrees, counter-clockwise
    Color tint = kWhite;
    double alpha = 1;
    double depth = 0;     // larger is further back
    double hspeed = 0;    // units per frame, applied by the frame loop
    double friction = 0;  // taken off |hspeed| every frame
    bool visible = true;
    bool persistent = false;               // outlives a screen switch
    std::array<int, kFrameTimers> timers;  // count down by one a frame, fire at 0, -1 idle

  private:
    friend class Game;
    struct Start {
        double x, y, angle;
    };
    std::optional<Start> start_;  // none: new in this frame, or it jumped
    std::string type_;
    EntityId id_ = kNoEntity;
    bool removed_ = false;
};

}  // namespace aircup
