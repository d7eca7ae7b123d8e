#pragma once

// Runs one touch storm through the real game, headless, and watches it while it runs: each
// dump is read and checked as soon as the next one exists (then deleted, so a long storm needs
// little disk), and "gameinfo.ini" is read at the same moments, while the game may be writing
// it.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "storm/finger_storm.hpp"
#include "window/process.hpp"

namespace aircup::storm {

struct StormReport {
    proc::Exit exit;
    long dumps = 0;                       // dumps read and checked
    long storeReads = 0;                  // times "gameinfo.ini" was there to be read
    long storeWrites = 0;                 // readings that differed from the one before
    std::map<std::string, long> screens;  // dumps taken on each screen
    long screenChanges = 0;               // between one dump and the next
    std::vector<std::string> faults;      // the first few
    long faultCount = 0;
};

// `work` holds the script, the data folder and the game's output; it is kept for a look.
StormReport runStorm(const std::filesystem::path& game, StormPlan plan,
                     const std::filesystem::path& work);

}  // namespace aircup::storm
