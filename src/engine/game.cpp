/*
 * Runs the game's fixed frames and owns its entities, screens and dialogs. A frame lets the
 * autopilot queue input, applies that input, moves the focus, runs the logic phases and then
 * draws, unless the platform draws later through redraw(). Removing an entity just flags it and
 * takes its bodies out of the physics; compact() frees it between phases, so loops and callbacks
 * can still hold its pointer. Switches and restarts are likewise recorded first: they cut the
 * phases short through interrupted(), and applyPending() carries them out once no phase is
 * running. An open dialog holds back further frames until answerModal() runs its continuation.
 */
#include "engine/game.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace aircup {

Game::Game(Services services)
    : services_(services), random_(services.seed), physics_(std::make_unique<Physics>()) {
    // These three are dereferenced by their accessors without a check, so a null must be stopped
    // here. The renderer and the audio may be null: display(), runDrawing() and audio() allow for
    // it.
    if (!services_.clock) throw std::invalid_argument("Game needs a frame clock");
    if (!services_.store) throw std::invalid_argument("Game needs a store");
    if (!services_.assets) throw std::invalid_argument("Game needs assets");
}

Game::~Game() {
    // Entities may look at each other in destroy(); drop them before anything else goes.
    entities_.clear();
    byId_.clear();
}

void Game::addScreen(ScreenDef screen) {
    // The key is copied out first because the whole definition, its own name included, is then
    // moved into the map. Adding a name again replaces the earlier definition.
    std::string name = screen.name;
    screens_.insert_or_assign(std::move(name), std::move(screen));
}

void Game::setStateFactory(std::function<std::unique_ptr<GameState>()> factory) {
    stateFactory_ = std::move(factory);
}

void Game::setDumpExtras(std::function<void(const Game&, nlohmann::json&)> extras) {
    dumpExtras_ = std::move(extras);
}

void Game::start() {
    // The state has to exist before the first screen is entered, since the callbacks run there may
    // ask for it. gameStart() follows once every entity has had its screenStart().
    state_ = stateFactory_ ? stateFactory_() : std::make_unique<GameState>();
    enterScreen(firstScreen_);
    for (Entity* e : entities())
        if (!e->removed()) e->gameStart(*this);
    compact();
    applyPending();
}

Vec2 Game::screenSize(std::string_view name) const {
    auto it = screens_.find(name);
    return it == screens_.end() ? Vec2{} : it->second.size;
}

void Game::setScreenSize(std::string_view name, Vec2 size) {
    auto it = screens_.find(name);
    // This changes the stored definition, so the new size also holds for later visits and after a
    // restart. An unknown name is ignored.
    if (it != screens_.end()) it->second.size = size;
}

void Game::gotoScreen(std::string name) {
    // Checked here so that the exception reaches the caller who gave the name, not the later frame
    // that makes the switch. A second request before then replaces the first.
    if (!screens_.count(name)) throw std::invalid_argument("no screen named " + name);
    pendingScreen_ = std::move(name);
}

void Game::restart() {
    pendingRestart_ = true;
}

Vec2 Game::display() const {
    return services_.renderer ? services_.renderer->displaySize() : services_.display;
}

void Game::adopt(std::unique_ptr<Entity> owned) {
    Entity& e = *owned;
    e.id_ = nextId_++;
    // Registered and stored before create() runs, so that the callback can already find its entity
    // by id and may spawn others, which get higher ids.
    byId_[e.id_] = &e;
    entities_.push_back(std::move(owned));
    e.create(*this);
}

void Game::remove(Entity& e) {
    if (e.removed_) return;
    // Flagged before destroy() runs, so a callback that removes the same entity again returns at
    // the check above instead of recursing.
    e.removed_ = true;
    physics_->removeBodiesOf(e.id_);
    e.destroy(*this);
}

Entity* Game::entity(EntityId id) const {
    auto it = byId_.find(id);
    // A removed entity keeps its entry until compact(), so the flag has to be checked as well as
    // the map.
    return it == byId_.end() || it->second->removed() ? nullptr : it->second;
}

Entity* Game::findType(std::string_view type) const {
    for (const auto& e : entities_)
        if (!e->removed() && e->type() == type) return e.get();
    return nullptr;
}

std::vector<Entity*> Game::entities() const {
    std::vector<Entity*> out;
    out.reserve(entities_.size());
    for (const auto& e : entities_)
        if (!e->removed()) out.push_back(e.get());
    return out;
}

template <class Fn>
bool Game::each(Fn&& fn) {
    // Index loop: callbacks may spawn entities, which join the rest of this phase.
    for (std::size_t i = 0; i < entities_.size(); ++i) {
        // Fetched by index each time, because a spawn may reallocate the vector. The entity itself
        // stays where it is, so e remains good during its callback.
        Entity* e = entities_[i].get();
        if (e->removed()) continue;
        fn(*e);
        if (interrupted()) return false;
    }
    return true;
}

void Game::compact() {
    auto gone = [](const std::unique_ptr<Entity>& e) { return e->removed(); };
    if (std::none_of(entities_.begin(), entities_.end(), gone)) return;
    // The ids go first: they are read from the entities that the erase below frees.
    for (const auto& e : entities_)
        if (e->removed()) byId_.erase(e->id());
    std::erase_if(entities_, gone);
}

void Game::leaveScreen(bool keepPersistent) {
    // Everyone hears screenEnd() while all the others are still there; removal waits for a second
    // pass over a fresh list.
    for (Entity* e : entities())
        e->screenEnd(*this);
    for (Entity* e : entities())
        if (!keepPersistent || !e->persistent) remove(*e);
    physics_->clear();
    secondView_.reset();
    compact();
    if (services_.renderer) services_.renderer->screenLeft();
}

void Game::enterScreen(const std::string& name) {
    auto it = screens_.find(name);
    if (it == screens_.end()) throw std::invalid_argument("no screen named " + name);
    // Set before create runs, so that screenSize() and the coordinate conversions already answer
    // for the new screen.
    screen_ = name;
    if (it->second.create) it->second.create(*this);
    for (Entity* e : entities()) {
        // Even one that outlived the switch: nothing sweeps across from the screen before.
        e->jumped();
        if (!e->removed()) e->screenStart(*this);
    }
}

void Game::applyPending() {
    // One switch per safe point: a screen whose creation asks for another switch (a portrait
    // display restarting the menu) gets it at the next frame, never in a tight loop.
    if (ended_) return;
    // A restart wins over a switch asked for in the same frame, which is dropped.
    if (pendingRestart_) {
        pendingRestart_ = false;
        pendingScreen_.reset();
        leaveScreen(/*keepPersistent=*/false);
        state_ = stateFactory_ ? stateFactory_() : std::make_unique<GameState>();
        enterScreen(firstScreen_);
        for (Entity* e : entities())
            e->gameStart(*this);
    } else if (pendingScreen_) {
        // Taken out and cleared before the switch, so that a request made while leaving or
        // entering is kept for the next safe point instead of being wiped.
        std::string next = std::move(*pendingScreen_);
        pendingScreen_.reset();
        leaveScreen(/*keepPersistent=*/true);
        enterScreen(next);
    }
    compact();
}

void Game::motion() {
    for (Entity* e : entities()) {
        // The full speed is applied before friction slows it. With hspeed 5 and friction 2, x
        // moves by 5, 3 and 1, then the speed is 0; copysign makes -5 slow towards 0 in the same
        // way.
        e->x += e->hspeed;
        if (e->friction != 0 && e->hspeed != 0) {
            const double slower = std::fabs(e->hspeed) - e->friction;
            e->hspeed = slower <= 0 ? 0 : std::copysign(slower, e->hspeed);
        }
    }
}

void Game::touches() {
    each([&](Entity& e) {
        for (int p = 0; p < kTouchPoints; ++p) {
            const TouchPoint& t = input_.touch(p);
            if (!t.pressed && !t.down && !t.released) continue;
            // Tested once per point, so held() and released() still arrive if pressed() moved the
            // entity from under the finger.
            if (!e.hitTest(*this, toScreen(t.pos))) continue;
            if (t.pressed) e.pressed(*this, p);
            if (t.down && !e.removed()) e.held(*this, p);
            if (t.released && !e.removed()) e.released(*this, p);
            if (e.removed() || interrupted()) return;
        }
        // Keys have no position, so every live entity hears them, hit or not. Back calls back()
        // first and then keyPressed() too.
        for (int k = 0; k < kKeyCount; ++k) {
            const Key key = static_cast<Key>(k);
            if (input_.keyPressed(key)) {
                if (key == Key::Back) e.back(*this);
                if (!e.removed()) e.keyPressed(*this, key);
            }
            if (input_.keyHeld(key) && !e.removed()) e.keyHeld(*this, key);
            if (e.removed() || interrupted()) return;
        }
    });
}

void Game::overlaps() {
    each([&](Entity& e) {
        const char* type = e.overlapType();
        if (!type) return;
        // The box is taken once: an entity moved by its own overlap() is still compared with the
        // rest from where it stood. The test is one-way, so the other side is told only if its own
        // overlapType() names this type.
        const Rect mine = e.bbox(*this);
        for (Entity* other : entities()) {
            if (other == &e || other->type() != type || other->removed()) continue;
            if (mine.intersects(other->bbox(*this))) e.overlap(*this, *other);
            if (e.removed() || interrupted()) return;
        }
    });
}

void Game::runLogic() {
    // A phase stops early when a callback asked for a switch, which then happens at once.
    auto phases = [&] {
        // A dialog does not count as an interruption: the remaining phases still finish, and
        // frame() then skips the drawing.
        if (!each([&](Entity& e) { e.beginUpdate(*this); })) return;
        if (!each([&](Entity& e) { runTimers(e); })) return;
        compact();
        touches();
        if (interrupted()) return;
        if (!each([&](Entity& e) { e.update(*this); })) return;
        compact();
        // Runs after update(), so a speed set there moves the entity in the same frame.
        motion();
        physics_->step();
        contacts();
        if (interrupted()) return;
        overlaps();
        if (interrupted()) return;
        each([&](Entity& e) { e.endUpdate(*this); });
    };
    if (!interrupted()) phases();
    compact();
    applyPending();
}

void Game::runTimers(Entity& e) {
    for (int i = 0; i < kFrameTimers; ++i) {
        int& t = e.timers[i];
        if (t < 0) continue;
        if (t > 0) --t;
        if (t == 0) {
            // Switched off before the callback, which may then set the same timer again. A timer
            // set to 3 fires on the third pass; 0 and 1 both fire on the next, and a negative one
            // is off.
            t = -1;
            e.timer(*this, i);
            if (e.removed() || interrupted()) return;
        }
    }
}

void Game::contacts() {
    physics_->forEachContact([&](EntityId a, EntityId b) {
        // Either side may be removed by the other's callback; ids then find nothing.
        for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
            if (interrupted()) return;
            Entity* s = entity(self);
            Entity* o = entity(other);
            if (s && o) s->contact(*this, *o);
        }
    });
}

void Game::runDrawing() {
    Renderer* r = services_.renderer;
    if (!r) return;
    std::vector<Entity*> order = entities();
    // Greater depths are drawn first and so lie underneath; equal depths keep creation order.
    std::stable_sort(order.begin(), order.end(),
                     [](const Entity* a, const Entity* b) { return a->depth > b->depth; });
    r->beginFrame(kBlack);
    const Vec2 size = screenSize();
    const Letterbox lb = letterbox();
    std::vector<View> views{
        {Rect{0, 0, size.x, size.y}, Rect{lb.offset.x, lb.offset.y, lb.offset.x + size.x * lb.scale,
                                          lb.offset.y + size.y * lb.scale}}};
    if (secondView_) views.push_back(*secondView_);
    for (View& v : views) {
        v.artScale = lb.scale;
        r->beginView(v);
        for (Entity* e : order)
            if (!e->removed()) e->drawBegin(*this, *r);
        for (Entity* e : order)
            if (!e->removed() && e->visible) e->draw(*this, *r);
        for (Entity* e : order)
            if (!e->removed()) e->drawEnd(*this, *r);
    }
    r->beginOverlay();
    for (Entity* e : order)
        if (!e->removed()) e->overlay(*this, *r);
    focus_.draw(*this, *r);
    r->endFrame();
    compact();
    applyPending();
}

void Game::frame(Drawing drawing) {
    if (ended_ || modal_) return;
    if (autoplay_ && autopilot_) autopilot_->beforeFrame(*this);
    input_.beginFrame();
    focus_.frame(*this);
    ++frame_;
    // The positions that moving() compares against, taken before any logic runs. An entity spawned
    // later in the frame has none yet and does not count as moving.
    for (const auto& e : entities_)
        e->start_ = Entity::Start{e->x, e->y, e->angle};
    runLogic();
    if (!ended_ && !modal_) {
        // Every entity, as drawing reaches every entity, even with a switch already asked for.
        for (Entity* e : entities())
            if (!e->removed()) e->beforeDrawing(*this);
        if (drawing == Drawing::Now) redraw(1);
    }
    // Calls queued now wait for the next frame's end.
    std::vector<std::function<void(Game&)>> calls;
    calls.swap(endOfFrame_);
    // These run even when a dialog has just opened, but a call that ends the game stops those
    // after it.
    for (auto& call : calls)
        if (!ended_) call(*this);
}

void Game::redraw(double blend) {
    if (ended_) return;
    blend_ = std::clamp(blend, 0.0, 1.0);
    runDrawing();
}

bool Game::moving() const {
    return std::any_of(entities_.begin(), entities_.end(), [](const auto& e) {
        return !e->removed() && e->start_ &&
               (e->start_->x != e->x || e->start_->y != e->y || e->start_->angle != e->angle);
    });
}

Letterbox Game::letterbox() const {
    const Vec2 d = display();
    const Vec2 s = screenSize();
    // The default scale of 1 keeps toScreen() from dividing by zero.
    if (s.x <= 0 || s.y <= 0 || d.x <= 0 || d.y <= 0) return {};
    // The smaller ratio fits the whole screen. For 1920x1080 on a 1280x1024 display the scale is
    // 2/3, the picture is 720 pixels high, and the offset is (0, 152).
    const double scale = std::min(d.x / s.x, d.y / s.y);
    return {scale, {(d.x - s.x * scale) / 2, (d.y - s.y * scale) / 2}};
}

Vec2 Game::toScreen(Vec2 p) const {
    const Letterbox lb = letterbox();
    return {(p.x - lb.offset.x) / lb.scale, (p.y - lb.offset.y) / lb.scale};
}

Vec2 Game::toDisplay(Vec2 u) const {
    const Letterbox lb = letterbox();
    return {lb.offset.x + u.x * lb.scale, lb.offset.y + u.y * lb.scale};
}

void Game::prompt(std::string title, std::string message,
                  std::function<void(Game&, std::optional<std::string>)> then) {
    modal_ = Modal{Modal::Kind::Prompt, std::move(title), std::move(message), {}, std::move(then)};
}

void Game::messageBox(std::vector<std::string> lines, std::function<void(Game&)> then) {
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i)
        joined += (i ? "\n" : "") + lines[i];
    messages_.push_back(joined);
    // Wrapped to the form a prompt's continuation has, so answerModal() handles both kinds alike;
    // the answer text is ignored.
    auto cont = [then = std::move(then)](Game& g, std::optional<std::string>) {
        if (then) then(g);
    };
    modal_ = Modal{Modal::Kind::Message, {}, {}, std::move(lines), std::move(cont)};
}

void Game::answerModal(std::optional<std::string> text) {
    if (!modal_) return;
    // Moved out and cleared first, so that the continuation can open another dialog without it
    // being wiped here.
    Modal m = std::move(*modal_);
    modal_.reset();
    if (answerObserver_) answerObserver_(m, text);
    if (m.then) m.then(*this, std::move(text));
    compact();
    applyPending();
}

}  // namespace aircup
