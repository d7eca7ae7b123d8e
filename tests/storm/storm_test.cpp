// Five fingers at random on every screen they lead to, in both layouts. `make test` runs short
// storms; `make storm` sets AIRCUP_STORM_FRAMES to run them at full length. AIRCUP_STORM_SEED
// shifts the seeds, to look further than the storms every run repeats.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "storm/storm_run.hpp"

namespace aircup::storm {

namespace {

// A sanitizer build runs everything several times slower; its storm looks for memory errors on
// every screen rather than for length.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kShortStorm = 5000;
#else
constexpr long kShortStorm = 20000;
#endif

long stormFrames() {
    const char* v = std::getenv("AIRCUP_STORM_FRAMES");
    const long n = v ? std::atol(v) : 0;
    return n > 0 ? n : kShortStorm;
}

std::uint64_t seedShift() {
    const char* v = std::getenv("AIRCUP_STORM_SEED");
    return v ? std::strtoull(v, nullptr, 10) : 0;
}

struct StormCase {
    const char* name;
    int width, height;
    std::uint64_t seed;
};

void PrintTo(const StormCase& c, std::ostream* os) {
    *os << c.name << " " << c.width << "x" << c.height << " seed " << c.seed;
}

class TouchStorm : public ::testing::TestWithParam<StormCase> {};

std::string describe(const StormReport& r) {
    std::ostringstream s;
    s << r.dumps << " dumps, " << r.screenChanges << " changes of screen, " << r.storeWrites
      << " store writes seen in " << r.storeReads << " readings; dumps by screen:";
    for (const auto& [screen, n] : r.screens)
        s << " " << screen << " " << n;
    return s.str();
}

}  // namespace

TEST_P(TouchStorm, BreaksNothing) {
    const StormCase& c = GetParam();
    StormPlan plan;
    plan.seed = c.seed + seedShift();
    plan.frames = stormFrames();
    plan.width = c.width;
    plan.height = c.height;
    const auto work = std::filesystem::path(AIRCUP_BINARY).parent_path() / "artefacts" / "storm" /
                      (std::string(c.name) + "-" + std::to_string(plan.seed));
    const StormReport r = runStorm(AIRCUP_BINARY, plan, work);
    std::cout << "[ storm    ] " << c.name << ", seed " << plan.seed << ", " << plan.frames
              << " frames: " << describe(r) << "\n";

    EXPECT_TRUE(r.exit.ok()) << "the game " << r.exit.describe() << ": "
                             << proc::readFile(work / "game.err");
    EXPECT_EQ(r.dumps, plan.frames / plan.dumpEvery);
    std::string faults;
    for (const auto& f : r.faults)
        faults += "\n  " + f;
    EXPECT_EQ(r.faultCount, 0) << "seed " << plan.seed << ", script " << (work / "storm.txt")
                               << faults;
    // The fingers got somewhere: through the menus and the tournament onto the pitch.
    EXPECT_TRUE(r.screens.count("wmplayground")) << "the storm never reached a match";
    EXPECT_GT(r.storeWrites, 0);
    if (!HasFailure()) std::filesystem::remove(work / "storm.txt");
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, TouchStorm,
                         ::testing::Values(StormCase{"large", 1920, 1080, 7},
                                           StormCase{"small", 1280, 720, 11}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace aircup::storm
