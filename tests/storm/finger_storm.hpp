#pragma once

// A storm of touches: five fingers that press, move and lift at random over the whole display,
// written as a script for the headless runner, with a state dump every few frames. The same
// seed gives the same script, so a storm that finds a fault can be run again as it was.

#include <cstdint>
#include <filesystem>
#include <string>

namespace aircup::storm {

struct StormPlan {
    std::uint64_t seed = 1;
    long frames = 10000;
    int width = 1920, height = 1080;  // the display, in pixels
    int dumpEvery = 1;                // frames between dumps
    std::filesystem::path dumps;      // folder of the dumps, named by their number
};

std::string stormScript(const StormPlan& plan);

// Where the storm puts dump number `n` (1, 2, ...).
std::filesystem::path dumpFile(const StormPlan& plan, long n);

}  // namespace aircup::storm
