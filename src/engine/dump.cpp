/*
 * Builds the JSON state dump: frame, screen geometry, globals and messages, then one object for
 * each entity not marked removed. Each entity object merges the shared field table, a computed
 * rectangle and the entity's own fields.
 */
#include <nlohmann/json.hpp>

#include "engine/entity_fields.hpp"
#include "engine/game.hpp"

namespace aircup {

namespace {

nlohmann::json entityJson(const Game& game, const Entity& e) {
    nlohmann::json j;
    j["type"] = e.type();
    kEntityFields.dump(e, j);
    j["bbox"] = e.bbox(game);
    // Written last, so an entity's own key replaces a common one of the same name, even bbox.
    e.dumpFields(j);
    return j;
}

}  // namespace

nlohmann::json Game::dump() const {
    nlohmann::json j;
    j["frame"] = frame_;
    j["fps"] = fps();
    j["screen"] = screen_;
    const Vec2 d = display();
    j["display"] = {d.x, d.y};
    const Vec2 s = screenSize();
    j["screen_size"] = {s.x, s.y};
    const Letterbox lb = letterbox();
    j["view"] = {{"scale", lb.scale}, {"offset", {lb.offset.x, lb.offset.y}}};
    // Starts as an object, so without a state the key holds {} rather than null.
    nlohmann::json globals = nlohmann::json::object();
    if (state_) state_->dump(globals);
    j["globals"] = globals;
    j["planner"] = nullptr;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& e : entities_)
        if (!e->removed()) list.push_back(entityJson(*this, *e));
    j["entities"] = list;
    j["messages"] = messages_;
    // Where the keys' focus stands while it shows (only then): the entity's type and the place.
    if (const auto r = focus_.focused(*this); r && focus_.shown())
        j["focus"] = {{"type", focus_.focusedEntity(*this)->type()}, {"rect", *r}};
    // Runs once every other key is set.
    if (dumpExtras_) dumpExtras_(*this, j);
    return j;
}

}  // namespace aircup
