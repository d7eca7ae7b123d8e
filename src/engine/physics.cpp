#include "engine/physics.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>
#include <utility>
#include <vector>

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include "engine/fields.hpp"
#include "engine/game.hpp"

namespace aircup {

namespace {

constexpr double kFrameSeconds = 1.0 / kFramesPerSecond;
constexpr double kSubStepSeconds = kFrameSeconds / Physics::kSubSteps;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// Head-on rallies at the paddles' top speeds, 0.8 restitution each, converge near 700 units a
// frame.
static_assert(Physics::kUnitsPerMetre * b2_maxTranslation * Physics::kSubSteps >= 1000,
              "a frame must allow the fastest ball a rally can produce");
static_assert(b2_maxRotation * Physics::kSubSteps / kRadiansPerDegree >= 360,
              "a frame must allow a fast spin");

b2Vec2 toMetres(Vec2 units) {
    return {float(units.x / Physics::kUnitsPerMetre), float(units.y / Physics::kUnitsPerMetre)};
}
Vec2 toUnits(b2Vec2 metres) {
    return {metres.x * Physics::kUnitsPerMetre, metres.y * Physics::kUnitsPerMetre};
}
b2Vec2 toMetresPerSecond(Vec2 unitsPerFrame) {
    return toMetres({unitsPerFrame.x * kFramesPerSecond, unitsPerFrame.y * kFramesPerSecond});
}
Vec2 toUnitsPerFrame(b2Vec2 metresPerSecond) {
    const Vec2 u = toUnits(metresPerSecond);
    return {u.x * kFrameSeconds, u.y * kFrameSeconds};
}
// Box2D is given the screen's y-down axes as they are, so its positive turn is clockwise on screen.
float toRadians(double degreesCcw) {
    return float(-degreesCcw * kRadiansPerDegree);
}
double toDegrees(float radians) {
    return -radians / kRadiansPerDegree;
}

// Box2D damps each sub-step by 1 / (1 + h c); this c' makes kSubSteps of them damp a frame by
// exactly 1 / (1 + c / 50), as one step per frame would, so the game's damping means what it says.
float subStepDamping(double perSecond) {
    const double perFrame = 1 + perSecond * kFrameSeconds;
    return float((std::pow(perFrame, 1.0 / Physics::kSubSteps) - 1) / kSubStepSeconds);
}

b2BodyType toBox2d(BodyType type) {
    switch (type) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

EntityId ownerOf(b2Body* body) {
    return EntityId(body->GetUserData().pointer);
}

}  // namespace

// The Box2D world. It listens to its own steps only to note which owners touch: game code must
// not run while Box2D is inside Step().
struct Physics::World final : b2ContactListener {
    World() {
        world.SetAllowSleeping(false);
        world.SetContactListener(this);
    }

    // Called for every touching pair in each sub-step, before the solver bounces it.
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        EntityId a = ownerOf(contact->GetFixtureA()->GetBody());
        EntityId b = ownerOf(contact->GetFixtureB()->GetBody());
        if (a == b) return;
        touching.emplace_back(std::min(a, b), std::max(a, b));
    }

    b2Body* find(BodyId id) const {
        auto it = bodies.find(id.value);
        return it == bodies.end() ? nullptr : it->second;
    }
    bool owns(EntityId owner) const {
        return std::any_of(bodies.begin(), bodies.end(),
                           [&](const auto& entry) { return ownerOf(entry.second) == owner; });
    }

    b2World world{b2Vec2(0, 0)};
    // Ordered by handle, so removal and every walk run in creation order on every run.
    std::map<std::uint64_t, b2Body*> bodies;
    // What each body was made from, for a save of the world.
    struct Made {
        BodyType type;
        bool bullet;
        FixtureDef fixture;
    };
    std::map<std::uint64_t, Made> made;
    std::vector<std::pair<EntityId, EntityId>> touching;
};

Physics::Physics() : world_(std::make_unique<World>()) {}
Physics::~Physics() = default;

namespace {

b2Body* makeBody(b2World& world, EntityId owner, const BodyDef& def, const FixtureDef& fixture) {
    b2BodyDef bd;
    bd.type = toBox2d(def.type);
    bd.position = toMetres(def.position);
    bd.angle = toRadians(def.angle);
    bd.linearVelocity = toMetresPerSecond(def.velocity);
    bd.angularVelocity = toRadians(def.angularVelocity) * kFramesPerSecond;
    bd.linearDamping = subStepDamping(fixture.linearDamping);
    bd.angularDamping = subStepDamping(fixture.angularDamping);
    bd.bullet = def.bullet;
    bd.allowSleep = false;
    bd.awake = true;
    bd.userData.pointer = owner;
    b2Body* body = world.CreateBody(&bd);

    b2CircleShape circle;
    circle.m_radius = float(fixture.radius / Physics::kUnitsPerMetre);
    b2PolygonShape box;
    const bool isBox = fixture.box.x > 0 && fixture.box.y > 0;
    if (isBox)
        box.SetAsBox(float(fixture.box.x / 2 / Physics::kUnitsPerMetre),
                     float(fixture.box.y / 2 / Physics::kUnitsPerMetre));

    b2FixtureDef fd;
    fd.shape = isBox ? static_cast<const b2Shape*>(&box) : &circle;
    fd.density = float(fixture.density);
    fd.friction = float(fixture.friction);
    fd.restitution = float(fixture.restitution);
    fd.restitutionThreshold = toMetresPerSecond({fixture.restitutionThreshold, 0}).x;
    fd.filter.categoryBits = fixture.category;
    fd.filter.maskBits = fixture.mask;
    fd.filter.groupIndex = fixture.group;
    body->CreateFixture(&fd);
    return body;
}

}  // namespace

BodyId Physics::createBody(EntityId owner, const BodyDef& def, const FixtureDef& fixture) {
    const BodyId id{nextBody_++};
    world_->bodies.emplace(id.value, makeBody(world_->world, owner, def, fixture));
    world_->made.emplace(id.value, World::Made{def.type, def.bullet, fixture});
    return id;
}

void Physics::destroyBody(BodyId id) {
    auto it = world_->bodies.find(id.value);
    if (it == world_->bodies.end()) return;
    world_->world.DestroyBody(it->second);
    world_->made.erase(it->first);
    world_->bodies.erase(it);
}

void Physics::removeBodiesOf(EntityId owner) {
    auto& bodies = world_->bodies;
    for (auto it = bodies.begin(); it != bodies.end();) {
        if (ownerOf(it->second) == owner) {
            world_->world.DestroyBody(it->second);
            world_->made.erase(it->first);
            it = bodies.erase(it);
        } else {
            ++it;
        }
    }
}

// A fresh world, so that a restarted screen plays exactly as the first one did.
void Physics::clear() {
    world_ = std::make_unique<World>();
}

bool Physics::exists(BodyId id) const {
    return world_->find(id) != nullptr;
}

EntityId Physics::owner(BodyId id) const {
    b2Body* b = world_->find(id);
    return b ? ownerOf(b) : kNoEntity;
}

std::size_t Physics::bodyCount() const {
    return world_->bodies.size();
}

Vec2 Physics::position(BodyId id) const {
    const b2Body* b = world_->find(id);
    return b ? toUnits(b->GetPosition()) : Vec2{};
}

void Physics::setPosition(BodyId id, Vec2 p) {
    if (b2Body* b = world_->find(id)) b->SetTransform(toMetres(p), b->GetAngle());
}

double Physics::angle(BodyId id) const {
    const b2Body* b = world_->find(id);
    return b ? toDegrees(b->GetAngle()) : 0;
}

void Physics::setAngle(BodyId id, double degrees) {
    if (b2Body* b = world_->find(id)) b->SetTransform(b->GetPosition(), toRadians(degrees));
}

Vec2 Physics::velocity(BodyId id) const {
    const b2Body* b = world_->find(id);
    return b ? toUnitsPerFrame(b->GetLinearVelocity()) : Vec2{};
}

void Physics::setVelocity(BodyId id, Vec2 v) {
    if (b2Body* b = world_->find(id)) b->SetLinearVelocity(toMetresPerSecond(v));
}

double Physics::speed(BodyId id) const {
    const Vec2 v = velocity(id);
    return std::hypot(v.x, v.y);
}

double Physics::angularVelocity(BodyId id) const {
    const b2Body* b = world_->find(id);
    return b ? toDegrees(b->GetAngularVelocity()) * kFrameSeconds : 0;
}

void Physics::setAngularVelocity(BodyId id, double degreesPerFrame) {
    if (b2Body* b = world_->find(id))
        b->SetAngularVelocity(toRadians(degreesPerFrame) * kFramesPerSecond);
}

namespace {

// What a loaded body may be made of: Box2D asserts on a negative damping or density, on a shape
// too small to have an area and on numbers a float cannot hold, so each is kept within the
// span the game's own bodies use, with room to spare (a paddle's angular damping is 999).
constexpr double kLargestBody = 1e5;  // units: a side wall spans three pitches
constexpr double kSmallestBody = 1;   // units: well above Box2D's smallest polygon
constexpr double kMostDamping = 1000;
constexpr double kDensest = 1000;
constexpr double kMostFriction = 10;

// A box is none (both sides 0, the fixture is a circle) or one with a real area.
bool soundBox(const Vec2& box) {
    auto side = [](double s) { return s >= kSmallestBody && s <= kLargestBody; };
    return (box.x == 0 && box.y == 0) || (side(box.x) && side(box.y));
}

constexpr auto kFixtureFields = fieldTable<FixtureDef>(
    field("radius", &FixtureDef::radius).within(kSmallestBody, kLargestBody),
    field("box", &FixtureDef::box).checkedBy(soundBox),
    field("density", &FixtureDef::density).within(0, kDensest),
    field("friction", &FixtureDef::friction).within(0, kMostFriction),
    field("restitution", &FixtureDef::restitution).within(0, 1),
    field("restitutionThreshold", &FixtureDef::restitutionThreshold).within(0, kLargestBody),
    field("linearDamping", &FixtureDef::linearDamping).within(0, kMostDamping),
    field("angularDamping", &FixtureDef::angularDamping).within(0, kMostDamping),
    field("category", &FixtureDef::category), field("mask", &FixtureDef::mask),
    field("group", &FixtureDef::group));

}  // namespace

static void to_json(nlohmann::json& j, const FixtureDef& f) {
    j = kFixtureFields.save(f);
}
static void from_json(const nlohmann::json& j, FixtureDef& f) {
    kFixtureFields.load(f, j);
}

namespace {

// The snapshot's form of the world: every body with what it was made from, and its motion in
// Box2D's own floats (metres, radians, clockwise), so nothing is rounded.
struct SavedBody {
    std::uint64_t handle = 0;
    EntityId owner = kNoEntity;
    int type = 0;
    bool bullet = false;
    FixtureDef fixture;
    b2Vec2 metres{0, 0};
    float radians = 0;
    b2Vec2 metresPerSecond{0, 0};
    float radiansPerSecond = 0;
};
struct SavedWorld {
    std::uint64_t nextHandle = 1;
    std::vector<SavedBody> bodies;
};

struct AsPair {
    static nlohmann::json write(const b2Vec2& v) { return {v.x, v.y}; }
    static void read(const nlohmann::json& j, b2Vec2& v) {
        v = {loadNumber<float>(j.at(0), "pair"), loadNumber<float>(j.at(1), "pair")};
    }
};

// Where a body may be and how fast it may go: far beyond the pitch and beyond any speed of play
// (Box2D caps each step's travel), yet never near what a float loses its units at.
constexpr double kFarthestMetres = kLargestBody / Physics::kUnitsPerMetre;
constexpr double kFastestMetresPerSecond = 1e4;
constexpr double kMostRadians = 1e7;
bool withinWorld(const b2Vec2& v) {
    return std::fabs(v.x) <= kFarthestMetres && std::fabs(v.y) <= kFarthestMetres;
}
bool withinSpeed(const b2Vec2& v) {
    return std::fabs(v.x) <= kFastestMetresPerSecond && std::fabs(v.y) <= kFastestMetresPerSecond;
}
constexpr Field<SavedBody, b2Vec2, AsPair> pair(const char* name, b2Vec2 SavedBody::*member) {
    return {name, member};
}

constexpr auto kBodyFields = fieldTable<SavedBody>(
    field("handle", &SavedBody::handle), field("owner", &SavedBody::owner),
    field("type", &SavedBody::type)
        .within(static_cast<int>(BodyType::Static), static_cast<int>(BodyType::Dynamic)),
    field("bullet", &SavedBody::bullet), field("fixture", &SavedBody::fixture),
    pair("metres", &SavedBody::metres).checkedBy(withinWorld),
    field("radians", &SavedBody::radians).within(-kMostRadians, kMostRadians),
    pair("metresPerSecond", &SavedBody::metresPerSecond).checkedBy(withinSpeed),
    field("radiansPerSecond", &SavedBody::radiansPerSecond).within(-kMostRadians, kMostRadians));

void to_json(nlohmann::json& j, const SavedBody& b) {
    j = kBodyFields.save(b);
}
void from_json(const nlohmann::json& j, SavedBody& b) {
    kBodyFields.load(b, j);
}

constexpr auto kWorldFields = fieldTable<SavedWorld>(field("bodies", &SavedWorld::bodies),
                                                     field("nextHandle", &SavedWorld::nextHandle));

}  // namespace

nlohmann::json Physics::save() const {
    SavedWorld saved{nextBody_, {}};
    for (const auto& [handle, body] : world_->bodies) {
        const World::Made& m = world_->made.at(handle);
        saved.bodies.push_back({handle, ownerOf(body), static_cast<int>(m.type), m.bullet,
                                m.fixture, body->GetPosition(), body->GetAngle(),
                                body->GetLinearVelocity(), body->GetAngularVelocity()});
    }
    return kWorldFields.save(saved);
}

void Physics::load(const nlohmann::json& record) {
    SavedWorld saved;
    kWorldFields.load(saved, record);
    std::sort(saved.bodies.begin(), saved.bodies.end(),
              [](const SavedBody& a, const SavedBody& b) { return a.handle < b.handle; });
    // Handles are never reused: each one once, none 0, every one below the next to be given.
    for (std::size_t i = 0; i < saved.bodies.size(); ++i) {
        const std::uint64_t h = saved.bodies[i].handle;
        if (h == 0 || h >= saved.nextHandle || (i > 0 && h == saved.bodies[i - 1].handle))
            throw FieldRefused("handle");
    }

    auto world = std::make_unique<World>();
    for (const SavedBody& b : saved.bodies) {
        BodyDef def;
        def.type = static_cast<BodyType>(b.type);
        def.bullet = b.bullet;
        b2Body* body = makeBody(world->world, b.owner, def, b.fixture);
        body->SetTransform(b.metres, b.radians);
        body->SetLinearVelocity(b.metresPerSecond);
        body->SetAngularVelocity(b.radiansPerSecond);
        world->bodies.emplace(b.handle, body);
        world->made.emplace(b.handle, World::Made{def.type, def.bullet, b.fixture});
    }
    world_ = std::move(world);
    nextBody_ = saved.nextHandle;
}

void Physics::step() {
    world_->touching.clear();
    for (int i = 0; i < kSubSteps; ++i)
        world_->world.Step(float(kSubStepSeconds), kVelocityIterations, kPositionIterations);
    auto& pairs = world_->touching;
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
}

void Physics::forEachContact(const std::function<void(EntityId, EntityId)>& fn) {
    // A copy: callbacks may remove bodies or even clear the world.
    const auto pairs = world_->touching;
    for (auto [a, b] : pairs)
        if (world_->owns(a) && world_->owns(b)) fn(a, b);
}

}  // namespace aircup
