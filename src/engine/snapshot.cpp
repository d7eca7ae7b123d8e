/*
 * Turns a running game into a JSON record and back. snapshot() collects the screen, sizes,
 * globals, entities, bodies, random state and second view; restore() has checkSnapshot() judge a
 * record before commitRestore() tears the game down and rebuilds it from that record. The entity
 * makers given to registerEntity() serve both steps: they decide which types and screens a record
 * may name, and they create the entities. What the check cannot see, such as a bad value inside an
 * entity's fields, surfaces as an exception during the rebuild, and restore() then rebuilds from a
 * backup.
 */
#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/entity_fields.hpp"
#include "engine/fields.hpp"
#include "engine/game.hpp"

namespace aircup {

namespace {

constexpr const char* kFormat = "aircup savegame";
// checkSnapshot() accepts this exact number only, so raising it turns away all earlier saves.
constexpr int kVersion = 1;

nlohmann::json entityRecord(const Entity& e) {
    nlohmann::json record = {{"type", e.type()}, {"id", e.id()}};
    kEntityFields.save(e, record);
    nlohmann::json fields = nlohmann::json::object();
    e.saveFields(fields);
    // An entity's own fields sit in a nested object, so their names cannot clash with "type", "id"
    // or the shared fields.
    record["fields"] = fields;
    return record;
}

}  // namespace

void Game::registerEntity(std::string type, std::function<std::unique_ptr<Entity>()> make,
                          std::vector<std::string> screens) {
    // Registering a type again replaces its maker and its screens. An empty screen list lets the
    // type live on any screen, but makes no screen eligible for savegames by itself.
    makers_.insert_or_assign(std::move(type), Maker{std::move(make), std::move(screens)});
}

nlohmann::json Game::snapshot() const {
    nlohmann::json j;
    j["format"] = kFormat;
    j["version"] = kVersion;
    j["screen"] = screen_;
    nlohmann::json sizes = nlohmann::json::object();
    for (const auto& [name, def] : screens_)
        sizes[name] = def.size;
    j["screens"] = sizes;
    nlohmann::json globals = nlohmann::json::object();
    if (state_) state_->save(globals);
    j["globals"] = globals;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& e : entities_)
        if (!e->removed()) list.push_back(entityRecord(*e));
    j["entities"] = list;
    j["nextEntity"] = nextId_;
    j["physics"] = physics_->save();
    j["random"] = random_.state();
    // Written as null when there is no second view, because checkSnapshot() insists on the key
    // being there.
    j["secondView"] =
        secondView_ ? nlohmann::json{{"world", secondView_->world}, {"port", secondView_->port}}
                    : nlohmann::json(nullptr);
    return j;
}

bool Game::checkSnapshot(const nlohmann::json& r, std::string* error) const {
    auto refuse = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // Compared as JSON values: a format or version of another kind is no match, never an error.
    if (!r.is_object() || !r.contains("format") || r["format"] != kFormat)
        return refuse("not a savegame");
    if (!r.contains("version") || r["version"] != kVersion)
        return refuse("a savegame of another version");
    // The lookups below use [] on a const object, which must not be asked for a missing key, so
    // all keys are confirmed first.
    for (const char* key : {"screen", "screens", "globals", "entities", "nextEntity", "physics",
                            "random", "secondView"})
        if (!r.contains(key)) return refuse(std::string("no ") + key);
    if (!r["screen"].is_string() || !screens_.count(r["screen"].get<std::string>()))
        return refuse("an unknown screen");
    const std::string screen = r["screen"].get<std::string>();
    std::set<std::string, std::less<>> served;
    for (const auto& [type, maker] : makers_)
        served.insert(maker.screens.begin(), maker.screens.end());
    if (!served.count(screen)) return refuse("a screen no savegame is made on: " + screen);
    if (!r["screens"].is_object()) return refuse("a damaged record");
    // A known screen that the record leaves out is not refused; it simply keeps its present size.
    for (const auto& [name, size] : r["screens"].items()) {
        // Anything larger would size canvases and loops beyond what a display shows.
        const bool sound = size.is_array() && size.size() == 2 && size[0].is_number() &&
                           size[1].is_number() && size[0].get<double>() >= 1 &&
                           size[1].get<double>() >= 1 && size[0].get<double>() <= largestScreen_ &&
                           size[1].get<double>() <= largestScreen_;
        if (!screens_.count(name) || !sound) return refuse("a screen size out of range: " + name);
    }
    if (!r["entities"].is_array() || !r["globals"].is_object() || !r["physics"].is_object())
        return refuse("a damaged record");
    std::set<EntityId> ids;
    for (const nlohmann::json& e : r["entities"]) {
        if (!e.is_object() || !e.contains("type") || !e["type"].is_string() || !e.contains("id") ||
            !e["id"].is_number_unsigned())
            return refuse("a damaged entity");
        const std::string type = e["type"].get<std::string>();
        const auto maker = makers_.find(type);
        if (maker == makers_.end()) return refuse("an entity this game does not know: " + type);
        const auto& lives = maker->second.screens;
        if (!lives.empty() && std::find(lives.begin(), lives.end(), screen) == lives.end())
            return refuse("an entity that does not live on " + screen + ": " + type);
        // The reserved kNoEntity is refused here too, under the same message.
        if (!ids.insert(e["id"].get<EntityId>()).second || ids.count(kNoEntity))
            return refuse("entities that share an id");
    }
    // The next id must lie above the highest one in use: with entities 3 and 7, 8 passes and 7 is
    // refused, since a new entity would otherwise take an id already given.
    if (!r["nextEntity"].is_number_unsigned() ||
        (!ids.empty() && r["nextEntity"].get<EntityId>() <= *ids.rbegin()))
        return refuse("a damaged entity count");
    return true;
}

bool Game::restore(const nlohmann::json& record, std::string* error) {
    if (!checkSnapshot(record, error)) return false;
    // The backup has to pass the same check before anything is touched, as it is the only way back
    // if the rebuild throws. A game on a screen that no maker lists therefore cannot restore at
    // all.
    const nlohmann::json backup = snapshot();
    if (!checkSnapshot(backup, error)) return false;
    try {
        commitRestore(record);
    } catch (const std::exception& e) {
        // A field of the wrong kind deep inside: put the running game back as it was.
        commitRestore(backup);
        if (error) *error = std::string("a damaged record (") + e.what() + ")";
        return false;
    }
    return true;
}

// Expects a record that passed checkSnapshot(). It changes the game as it goes, so an exception
// leaves it half built and the caller has to rebuild from another record.
void Game::commitRestore(const nlohmann::json& r) {
    for (Entity* e : entities())
        remove(*e);
    compact();
    physics_->clear();
    secondView_.reset();
    modal_.reset();
    // A screen switch or restart asked for before the load must not hit the restored game.
    pendingScreen_.reset();
    pendingRestart_ = false;

    screen_ = r.at("screen").get<std::string>();
    for (const auto& [name, size] : r.at("screens").items())
        setScreenSize(name, size.get<Vec2>());
    state_ = stateFactory_ ? stateFactory_() : std::make_unique<GameState>();
    state_->load(r.at("globals"));

    std::vector<std::pair<Entity*, const nlohmann::json*>> made;
    for (const nlohmann::json& rec : r.at("entities")) {
        std::unique_ptr<Entity> e = makers_.at(rec.at("type").get<std::string>()).make();
        // The saved id replaces whatever the maker set, so that body owners and references held by
        // id still match.
        e->id_ = rec.at("id").get<EntityId>();
        kEntityFields.load(*e, rec);
        // Both pointers stay good until the second pass: moving the unique_ptr leaves the entity
        // where it is, and the record outlives this call.
        made.emplace_back(e.get(), &rec);
        byId_[e->id_] = e.get();
        entities_.push_back(std::move(e));
    }
    nextId_ = r.at("nextEntity").get<EntityId>();
    physics_->load(r.at("physics"));
    // Every entity and body exists now, so an entity may look at the others.
    for (auto [e, rec] : made)
        e->loadFields(*this, rec->at("fields"));
    // Set after the entities are made and loaded, so numbers drawn while doing that do not shift
    // the saved sequence.
    Xoshiro256::State random{};
    loadValue(r.at("random"), random, "random");
    random_.setState(random);
    if (const auto& view = r.at("secondView"); !view.is_null()) {
        const View v{view.at("world").get<Rect>(), view.at("port").get<Rect>()};
        if (!placedRect(v.world) || !placedRect(v.port)) throw FieldRefused("secondView");
        secondView_ = v;
    }
}

// Releases held touches by queueing a TouchUp for each point that is down, so they end through the
// input queue like any other event.
void Game::letGo() {
    for (int point = 0; point < kPointCount; ++point) {
        if (!input_.touch(point).down) continue;
        InputEvent up;
        up.type = InputEvent::Type::TouchUp;
        up.point = point;
        input_.queue(up);
    }
    if (autopilot_) autopilot_->reset();
}

// Replaces the bodies alone; entities, globals and the random state stay as they are.
void Game::relayBodies(const nlohmann::json& record) {
    physics_->load(record.at("physics"));
}

}  // namespace aircup
