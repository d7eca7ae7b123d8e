#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/fields.hpp"

namespace aircup {
namespace {

// A record with one field of every kind a table holds.
struct Sample {
    double speed = 0;
    bool on = false;
    int handle = 0;
    double spin = 0;
    std::string name;
    Vec2 at;
    std::array<int, 2> ticks{};
    std::uint8_t shade = 0;
};

bool named(const std::string& s) {
    return !s.empty();
}

constexpr auto kSampleFields = fieldTable<Sample>(
    field("speed", &Sample::speed).within(0, 10), flag("on", &Sample::on),
    field("handle", &Sample::handle).savedOnly(), field("spin", &Sample::spin).dumpedAs("vr"),
    field("name", &Sample::name).checkedBy(named), field("at", &Sample::at),
    field("ticks", &Sample::ticks).within(-1, 100), field("shade", &Sample::shade),
    Constant{"size", 4},
    computed(
        "twice", [](const Sample& s) { return 2 * s.speed; },
        [](Sample&, const nlohmann::json&) {}));

Sample sample() {
    return {2.5, true, 7, -1, "Brazil", {3, 4}, {-1, 40}, 200};
}

// The dump and the snapshot are two views of one table, and a snapshot reads back whole.
TEST(FieldTable, DumpSaveAndLoadWalkOneTable) {
    nlohmann::json dumped = nlohmann::json::object();
    kSampleFields.dump(sample(), dumped);
    EXPECT_EQ(dumped, nlohmann::json::parse(R"({"speed": 2.5, "on": 1, "vr": -1, "name": "Brazil",
                                                "at": [3, 4], "ticks": [-1, 40], "shade": 200,
                                                "size": 4, "twice": 5})"));
    const nlohmann::json saved = kSampleFields.save(sample());
    EXPECT_EQ(saved, nlohmann::json::parse(R"({"speed": 2.5, "on": 1, "handle": 7, "spin": -1,
                                              "name": "Brazil", "at": [3, 4], "ticks": [-1, 40],
                                              "shade": 200, "size": 4, "twice": 5})"));
    Sample back;
    kSampleFields.load(back, saved);
    EXPECT_EQ(kSampleFields.save(back), saved);
}

// A record that breaks a field's rule, lacks a field or holds the wrong kind is refused.
TEST(FieldTable, LoadRefusesWhatTheTableForbids) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
        bool refusedByRule;  // else nlohmann's own error for a missing or mistyped value
    };
    const Case cases[] = {
        {"above the range", [](nlohmann::json& j) { j["speed"] = 10.5; }, true},
        {"below the range", [](nlohmann::json& j) { j["speed"] = -0.1; }, true},
        {"failing its check", [](nlohmann::json& j) { j["name"] = ""; }, true},
        // A number its type cannot hold is refused, never cast (that would be undefined).
        {"an int given as 1e300", [](nlohmann::json& j) { j["handle"] = 1e300; }, true},
        {"an int given as a fraction", [](nlohmann::json& j) { j["handle"] = 1.5; }, true},
        {"an int beyond int", [](nlohmann::json& j) { j["handle"] = 4294967296u; }, true},
        {"a byte given as 256", [](nlohmann::json& j) { j["shade"] = 256; }, true},
        {"a byte given as -1", [](nlohmann::json& j) { j["shade"] = -1; }, true},
        {"one of a list beyond the range", [](nlohmann::json& j) { j["ticks"][1] = 101; }, true},
        {"a list of another length", [](nlohmann::json& j) { j["ticks"].push_back(1); }, true},
        {"missing", [](nlohmann::json& j) { j.erase("handle"); }, false},
        {"mistyped", [](nlohmann::json& j) { j["at"] = "here"; }, false},
        {"missing its computed part", [](nlohmann::json& j) { j.erase("twice"); }, false},
    };
    for (const Case& c : cases) {
        nlohmann::json record = kSampleFields.save(sample());
        c.spoil(record);
        Sample target;
        if (c.refusedByRule) {
            EXPECT_THROW(kSampleFields.load(target, record), FieldRefused) << c.what;
        } else {
            EXPECT_THROW(kSampleFields.load(target, record), nlohmann::json::exception) << c.what;
        }
    }
    // The edges of a range are inside it.
    nlohmann::json edge = kSampleFields.save(sample());
    edge["speed"] = 10;
    Sample target;
    EXPECT_NO_THROW(kSampleFields.load(target, edge));
    EXPECT_EQ(target.speed, 10);
}

}  // namespace
}  // namespace aircup
