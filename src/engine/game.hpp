#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets.hpp"
#include "engine/audio.hpp"
#include "engine/clock.hpp"
#include "engine/draw.hpp"
#include "engine/entity.hpp"
#include "engine/focus.hpp"
#include "engine/input.hpp"
#include "engine/modal.hpp"
#include "engine/physics.hpp"
#include "engine/random.hpp"
#include "engine/store.hpp"

namespace aircup {

inline constexpr int kFramesPerSecond = 50;

// The game-wide state a game keeps (its globals). Created fresh at every restart.
class GameState {
  public:
    virtual ~GameState() = default;
    virtual void dump(nlohmann::json&) const {}
    // The snapshot of the running game: by default what the dump holds; load reads it back.
    virtual void save(nlohmann::json& out) const { dump(out); }
    virtual void load(const nlohmann::json&) {}
};

// A screen: a name, a size in units and the step that creates its entities.
struct ScreenDef {
    std::string name;
    Vec2 size{1920, 1080};
    std::function<void(Game&)> create;
};

// Plays the game by queueing input before each frame (the built-in player).
class Autopilot {
  public:
    virtual ~Autopilot() = default;
    virtual void beforeFrame(Game& game) = 0;
    // The game it played was replaced (a snapshot was loaded): start afresh on it.
    virtual void reset() {}
};

// Where a screen appears on the display: unit (x, y) lands at pixel (offset + p * scale).
struct Letterbox {
    double scale = 1;
    Vec2 offset;
};

// What the platform lends the game. Everything must outlive the Game.
struct Services {
    Renderer* renderer = nullptr;  // may be null in logic-only tests
    Audio* audio = nullptr;        // null means silent
    const FrameClock* clock = nullptr;
    Store* store = nullptr;
    const AssetRegistry* assets = nullptr;
    Vec2 display{1920, 1080};  // used when there is no renderer
    std::optional<std::uint64_t> seed;
    std::string dataDir;  // where the store, the snapshot and screenshots live; empty = nowhere
    // Whether the developer aids answer their keys. A window turns them off unless asked for,
    // so that a stray key cannot throw away a cup; scripts and tests keep them.
    bool developerKeys = true;
};

class Game {
  public:
    explicit Game(Services services);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Set-up, before start().
    void addScreen(ScreenDef screen);
    void setFirstScreen(std::string name) { firstScreen_ = std::move(name); }
    void setStateFactory(std::function<std::unique_ptr<GameState>()> factory);
    void setAutopilot(std::unique_ptr<Autopilot> pilot) { autopilot_ = std::move(pilot); }
    void setAutoplay(bool on) { autoplay_ = on; }
    bool autoplay() const { return autoplay_; }
    // Extra members of the state dump (e.g. the tournament controller's tables).
    void setDumpExtras(std::function<void(const Game&, nlohmann::json&)> extras);
    // How a snapshot makes an entity of `type` again, and the screens it lives on; none named:
    // any screen the snapshot serves (it outlives a switch). The snapshot serves the screens
    // that some registration names, and accepts a screen only with entities that live on it.
    void registerEntity(std::string type, std::function<std::unique_ptr<Entity>()> make,
                        std::vector<std::string> screens = {});
    template <class T>
    void registerEntity(std::vector<std::string> screens = {}) {
        registerEntity(
            T().type(), [] { return std::make_unique<T>(); }, std::move(screens));
    }
    // The largest width and height in units any screen can have; a snapshot with a larger one
    // is refused before anything is sized by it.
    void setLargestScreen(double units) { largestScreen_ = units; }

    // Starts the game on the first screen.
    void start();
    // Runs one frame: logic in the frame order, then drawing, now or (Later) when the platform
    // draws between frames itself with redraw(blend). Does nothing while a modal dialog is up or
    // after the game ended.
    enum class Drawing { Now, Later };
    void frame(Drawing drawing = Drawing::Now);
    // Draws the current state again without running a frame (the window changed shape while
    // nothing runs, or its drawing device came back empty, also under a dialog), at the blend of
    // the picture on show. Drawing changes no state, so this changes nothing either.
    void redraw() { redraw(blend_); }
    // Draws the moving entities `blend` of the way from where they stood at the start of the
    // last frame to where it left them: a display that refreshes at another rate than the logic
    // runs shows smooth motion between the frames, a frame's time behind them.
    void redraw(double blend);
    // Where the picture lies between the last two frames: 1, at the last, unless the platform
    // draws between them.
    double blend() const { return blend_; }
    // Whether the last frame moved something, so that a picture at another blend differs.
    bool moving() const;

    // Screens. Switches and restarts are applied at a safe point after the asking callback.
    void gotoScreen(std::string name);
    void restart();
    void end() { ended_ = true; }
    bool ended() const { return ended_; }
    const std::string& screen() const { return screen_; }
    Vec2 screenSize() const { return screenSize(screen_); }
    Vec2 screenSize(std::string_view name) const;
    void setScreenSize(std::string_view name, Vec2 size);
    std::uint64_t frameCount() const { return frame_; }
    int fps() const { return kFramesPerSecond; }

    // Entities. spawn() places the entity at (x, y) before its create callback runs.
    template <class T, class... Args>
    T& spawn(double x, double y, Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& e = *owned;
        e.x = x;
        e.y = y;
        adopt(std::move(owned));
        return e;
    }
    void remove(Entity& e);
    Entity* entity(EntityId id) const;
    template <class T>
    T* find() const {
        for (const auto& e : entities_)
            if (auto* t = dynamic_cast<T*>(e.get()); t && !t->removed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findAll() const {
        std::vector<T*> out;
        for (const auto& e : entities_)
            if (auto* t = dynamic_cast<T*>(e.get()); t && !t->removed()) out.push_back(t);
        return out;
    }
    Entity* findType(std::string_view type) const;
    std::vector<Entity*> entities() const;

    // Services.
    Input& input() { return input_; }
    const Focus& focus() const { return focus_; }
    const Input& input() const { return input_; }
    Random& random() { return random_; }
    Store& store() { return *services_.store; }
    Audio& audio() { return services_.audio ? *services_.audio : silent_; }
    Draw* draw() { return services_.renderer; }
    Renderer* renderer() { return services_.renderer; }
    const AssetRegistry& assets() const { return *services_.assets; }
    const FrameClock& clock() const { return *services_.clock; }
    Physics& physics() { return *physics_; }
    Vec2 display() const;
    const std::string& dataDir() const { return services_.dataDir; }
    // The key a developer aid answers was pressed, and such aids are on.
    bool developerKey(Key pressed, Key wanted) const {
        return services_.developerKeys && pressed == wanted;
    }

    template <class T>
    T& state() {
        return static_cast<T&>(*state_);
    }
    template <class T>
    const T& state() const {
        return static_cast<const T&>(*state_);
    }

    // Views: the main one shows the whole current screen letterboxed on the display; a second
    // one (a lens) may show part of it in a port rectangle of display pixels.
    Letterbox letterbox() const;
    Vec2 toScreen(Vec2 displayPixel) const;  // display pixel -> current screen units
    Vec2 toDisplay(Vec2 unit) const;         // current screen units -> display pixel
    Vec2 touchPos(int point) const { return toScreen(input_.touch(point).pos); }
    void setSecondView(std::optional<View> view) { secondView_ = view; }
    const std::optional<View>& secondView() const { return secondView_; }

    // Modal dialogs: asked from game code, answered by the platform or the script runner.
    void prompt(std::string title, std::string message,
                std::function<void(Game&, std::optional<std::string>)> then);
    void messageBox(std::vector<std::string> lines, std::function<void(Game&)> then = {});
    const Modal* modal() const { return modal_ ? &*modal_ : nullptr; }
    void answerModal(std::optional<std::string> text);
    // Sees every answer before the dialog's continuation runs, e.g. to record a session.
    void setAnswerObserver(std::function<void(const Modal&, const std::optional<std::string>&)> o) {
        answerObserver_ = std::move(o);
    }
    const std::vector<std::string>& messages() const { return messages_; }

    // The state as JSON, as the automation contract names it.
    nlohmann::json dump() const;

    // Runs `fn` once the current frame is over, with its drawing when it draws as it ends: the
    // one moment at which the whole game can be written down or replaced.
    void atEndOfFrame(std::function<void(Game&)> fn) { endOfFrame_.push_back(std::move(fn)); }
    // The whole running game as JSON (snapshot.cpp): screen, screen sizes, global state,
    // entities with their ids, fields and timers, physics bodies and the random sequence.
    nlohmann::json snapshot() const;
    // Replaces the running game with a snapshot; call it outside a frame or from atEndOfFrame.
    // Refused, with the reason and no change at all, when the record is not a whole snapshot
    // of this game, or when the running game could not be put back after a failure.
    bool restore(const nlohmann::json& record, std::string* error = nullptr);
    // Lifts every finger held now (each is released in the next frame) and has the built-in
    // player start afresh: for a game replaced under the player's hands.
    void letGo();
    // Whether a record is a whole snapshot that restore can make again.
    bool checkSnapshot(const nlohmann::json& record, std::string* error = nullptr) const;
    // Rebuilds the physics world from the bodies of a snapshot, as restore does. Saving does it
    // too, so that the saved game and a game restored from it step on identically.
    void relayBodies(const nlohmann::json& record);

  private:
    void adopt(std::unique_ptr<Entity> e);
    // Calls fn for every live entity in creation order; stops early on a pending switch.
    template <class Fn>
    bool each(Fn&& fn);
    void compact();
    void applyPending();
    void enterScreen(const std::string& name);
    void leaveScreen(bool keepPersistent);
    void runLogic();
    void runTimers(Entity& e);
    void contacts();
    bool interrupted() const { return pendingScreen_ || pendingRestart_ || ended_; }
    void runDrawing();
    void motion();
    void touches();
    void overlaps();
    void commitRestore(const nlohmann::json& record);

    Services services_;
    SilentAudio silent_;
    Input input_;
    Focus focus_;
    Random random_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<GameState> state_;
    std::function<std::unique_ptr<GameState>()> stateFactory_;
    std::function<void(const Game&, nlohmann::json&)> dumpExtras_;
    std::unique_ptr<Autopilot> autopilot_;
    bool autoplay_ = false;

    std::map<std::string, ScreenDef, std::less<>> screens_;
    std::string firstScreen_;
    std::string screen_;
    std::optional<std::string> pendingScreen_;
    bool pendingRestart_ = false;
    bool ended_ = false;
    std::uint64_t frame_ = 0;
    double blend_ = 1;

    std::vector<std::unique_ptr<Entity>> entities_;
    std::unordered_map<EntityId, Entity*> byId_;
    EntityId nextId_ = 1;
    std::optional<View> secondView_;
    std::optional<Modal> modal_;
    std::function<void(const Modal&, const std::optional<std::string>&)> answerObserver_;
    std::vector<std::string> messages_;
    struct Maker {
        std::function<std::unique_ptr<Entity>()> make;
        std::vector<std::string> screens;
    };
    std::map<std::string, Maker, std::less<>> makers_;
    // What a display can show at all, unless the game knows better.
    double largestScreen_ = 16384;
    std::vector<std::function<void(Game&)>> endOfFrame_;
};

}  // namespace aircup
