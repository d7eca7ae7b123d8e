#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "support/game_state.hpp"

#include "tournament/flow_fixture.hpp"

namespace aircup {
namespace {

using testing::Flow;

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A puck that bounces about in a box of static walls: a stand-in for the pitch's bodies.
class Puck final : public Entity {
  public:
    Puck() : Entity("testpuck") {}
    BodyId body;
    double bounces = 0;
    void create(Game& game) override {
        BodyDef def;
        def.position = {x, y};
        def.velocity = {7.25, -3.5};
        FixtureDef f;
        f.radius = 30;
        f.restitution = 0.9;
        f.linearDamping = 0.05;
        body = game.physics().createBody(id(), def, f);
    }
    void update(Game& game) override {
        const Vec2 p = game.physics().position(body);
        x = p.x;
        y = p.y;
    }
    void contact(Game&, Entity&) override { bounces += 1; }
    void dumpFields(nlohmann::json& out) const override {
        out["bounces"] = bounces;
        out["body"] = body.value;
    }
    void loadFields(Game&, const nlohmann::json& in) override {
        bounces = in.at("bounces").get<double>();
        body = BodyId{in.at("body").get<std::uint64_t>()};
    }
};

class Wall final : public Entity {
  public:
    Wall() : Entity("testwall") {}
    Vec2 size;
    void create(Game&) override {}
    void build(Game& game, Vec2 s) {
        size = s;
        BodyDef def;
        def.type = BodyType::Static;
        def.position = {x, y};
        FixtureDef f;
        f.box = s;
        game.physics().createBody(id(), def, f);
    }
};

// The pitch with a puck and four walls, and the controller's clock running.
void fillPitch(Game& game) {
    game.spawn<Puck>(600, 400);
    const Vec2 s = game.screenSize();
    game.spawn<Wall>(s.x / 2, 0).build(game, {s.x, 20});
    game.spawn<Wall>(s.x / 2, s.y).build(game, {s.x, 20});
    game.spawn<Wall>(0, s.y / 2).build(game, {20, s.y});
    game.spawn<Wall>(s.x, s.y / 2).build(game, {20, s.y});
}

struct SnapshotTest : ::testing::Test {
    Flow f{{"Brazil"}};
    void SetUp() override {
        f.game->registerEntity<Puck>();
        f.game->registerEntity<Wall>();
        f.g().playsec = 60;
        f.enter();
    }
    void toPitch() {
        f.tap();
        ASSERT_EQ(f.game->screen(), "wmplayground");
        fillPitch(*f.game);
    }
};

TEST_F(SnapshotTest, AGameLoadedMidMatchGoesOnExactlyAsTheSavedOneDid) {
    toPitch();
    f.frames(37);
    f.planner().playerscore = 2;
    // The save is made at the end of the key's frame; the release frame then runs.
    f.key('s');
    ASSERT_TRUE(std::filesystem::exists(f.dir / "savegame"));
    f.frames(150);
    const nlohmann::json later = testing::gameState(*f.game);
    double bounces = 0;
    for (const auto& e : later["entities"])
        if (e["type"] == "testpuck") bounces = e["bounces"].get<double>();
    ASSERT_GT(bounces, 0) << "the puck never hit a wall";

    f.frames(40);
    f.planner().enemyscore = 4;
    f.key('l');
    f.frames(150);
    EXPECT_EQ(testing::gameState(*f.game), later);
}

TEST_F(SnapshotTest, LoadingBringsBackTheScreenTheTablesAndTheBanners) {
    f.play(3, 0);
    f.frames(3);
    f.key('s');
    const nlohmann::json saved = testing::gameState(*f.game);
    const auto banners = f.banners();
    ASSERT_FALSE(banners.empty());
    f.play(1, 0);
    toPitch();
    f.frames(5);
    f.key('l');
    EXPECT_EQ(f.game->screen(), "wcmain");
    // Saved and loaded at the end of the key's frame, each followed by the release frame.
    EXPECT_EQ(testing::gameState(*f.game), saved);
    EXPECT_EQ(f.banners(), banners);
    EXPECT_EQ(f.planner().cup.played["Brazil"], 1);
    // It plays on from there.
    f.play(2, 2);
    EXPECT_EQ(f.planner().cup.draw["Brazil"], 1);
}

TEST_F(SnapshotTest, AMissingTruncatedOrForeignFileIsRefusedWithOneLineAndNoChange) {
    f.frames(2);
    f.key('s');
    const std::string whole = readFile(f.dir / "savegame");
    struct Case {
        const char* name;
        std::string text;  // empty: no file at all, unless made so
        std::function<void(const std::filesystem::path&)> make = {};
    };
    const Case cases[] = {
        {"missing", ""},
        {"a FIFO", "", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a link to an endless device", "",
         [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); }},
        {"truncated", whole.substr(0, whole.size() / 2)},
        {"foreign", R"({"screen": "wcmain", "entities": []})"},
        {"unknown entity",
         [&] {
             nlohmann::json j = nlohmann::json::parse(whole);
             j["entities"][0]["type"] = "nosuchthing";
             return j.dump();
         }()},
        {"damaged field",
         [&] {
             nlohmann::json j = nlohmann::json::parse(whole);
             for (auto& e : j["entities"])
                 if (e["type"] == "planner") e["fields"]["mathplanner"] = 7;
             return j.dump();
         }()},
    };
    f.play(1, 0);
    // The match's banners have gone by then, so nothing on the screen moves between frames.
    f.frames(100);
    ASSERT_TRUE(f.banners().empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(f.dir / "savegame");
        if (!c.text.empty()) std::ofstream(f.dir / "savegame") << c.text;
        if (c.make) c.make(f.dir / "savegame");
        const nlohmann::json before = testing::gameState(*f.game);
        const EntityId planner = f.planner().id();
        ::testing::internal::CaptureStderr();
        f.key('l');
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(err.rfind("aircup: savegame not loaded: ", 0), 0u) << err;
        nlohmann::json after = testing::gameState(*f.game);
        EXPECT_EQ(after["planner"]["mathplanner"], before["planner"]["mathplanner"]);
        EXPECT_EQ(after["entities"], before["entities"]);
        EXPECT_EQ(f.planner().id(), planner);
    }
}

// A player's name may hold any bytes: the snapshot keeps it with a replacement mark where it
// is not UTF-8, and loads again.
TEST_F(SnapshotTest, ANameThatIsNotUtf8IsSavedWithAReplacementMark) {
    f.g().playerteams["Brazil"] = "Jo\xC3\xA3o \xFF\xFE";
    f.frames(2);
    ::testing::internal::CaptureStderr();
    f.key('s');
    f.key('l');
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(f.g().playerteams["Brazil"], "Jo\xC3\xA3o \xEF\xBF\xBD\xEF\xBF\xBD");
}

// A link planted under the name a careless writer would use for its temporary file is never
// written through, and no temporary file is left beside the snapshot.
TEST_F(SnapshotTest, ALinkPlantedBesideTheSnapshotIsNeverWrittenThrough) {
    std::ofstream(f.dir / "victim") << "precious";
    std::filesystem::create_symlink(f.dir / "victim", f.dir / "savegame.tmp");
    f.frames(2);
    f.key('s');
    EXPECT_EQ(readFile(f.dir / "victim"), "precious");
    EXPECT_TRUE(nlohmann::json::accept(readFile(f.dir / "savegame")));
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(f.dir.path()))
        if (e.path().filename().string().starts_with("savegame.tmp"))
            left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"savegame.tmp"});
}

TEST_F(SnapshotTest, RRestartsTheGameOnBothScreensOnly) {
    f.key('r');
    EXPECT_EQ(f.game->screen(), "wcmainmenu");
}

}  // namespace
}  // namespace aircup
