/*
 * Runs the game as a child process on a generated touch script and checks its output while it
 * plays. The main loop hands finished dumps to a Watch in number order; for each readable one, the
 * Watch checks the state and then looks at the ini file. It carries the last screen, ini text and
 * good reading from dump to dump, and writes counts and faults straight into the caller's report,
 * which must outlive it.
 */
#include "storm/storm_run.hpp"

#include <fstream>
#include <thread>

#include "storm/dump_check.hpp"
#include "storm/ini_check.hpp"

namespace aircup::storm {

namespace {

constexpr std::size_t kFaultsKept = 20;
constexpr auto kIdle = std::chrono::milliseconds(1);
// A storm runs far faster than real time; this is only the bound of a hung game.
constexpr long kFramesPerSecondAtLeast = 500;
constexpr auto kShortestDeadline = std::chrono::seconds(120);

class Watch {
  public:
    Watch(StormReport& r, const std::filesystem::path& store) : r_(r), store_(store) {}

    // Counting goes on after the list is full: 25 faults give a count of 25 and 20 messages.
    void fault(const std::string& why) {
        ++r_.faultCount;
        if (r_.faults.size() < kFaultsKept) r_.faults.push_back(why);
    }

    void dump(const std::filesystem::path& file) {
        const std::string text = proc::readFile(file);
        std::error_code ec;
        std::filesystem::remove(file, ec);
        ++r_.dumps;
        // With exceptions off, broken text comes back as a discarded value, so it becomes a fault
        // instead of ending the run.
        const auto d = nlohmann::json::parse(text, nullptr, false);
        if (d.is_discarded()) return fault(file.filename().string() + " is not JSON");
        const std::string screen = d.value("screen", "");
        ++r_.screens[screen];
        // Adds 0 or 1. The first dump has no screen before it and counts as no change.
        r_.screenChanges += !lastScreen_.empty() && screen != lastScreen_;
        lastScreen_ = screen;
        for (const std::string& f : checker_.check(d))
            fault(f);
        store(d.value("frame", -1L));
    }

    void store(long frame) {
        std::error_code ec;
        if (!std::filesystem::exists(store_, ec)) return;
        const std::string text = proc::readFile(store_);
        ++r_.storeReads;
        if (text == lastText_) return;
        // Remembered before parsing, so a bad text that stays on disk is reported once, not at
        // every dump.
        lastText_ = text;
        ++r_.storeWrites;
        IniReading now = readIni(text);
        if (!now.ok)
            return fault("near frame " + std::to_string(frame) + ": gameinfo.ini " + now.error);
        if (haveLast_)
            if (const std::string why = countersWentDown(last_, now); !why.empty())
                fault("near frame " + std::to_string(frame) + ": " + why);
        // Replaced only by a reading that parsed, so after a bad one the next good reading is
        // compared with the last good one.
        last_ = std::move(now);
        haveLast_ = true;
    }

  private:
    StormReport& r_;
    DumpChecker checker_;
    std::filesystem::path store_;
    std::string lastText_, lastScreen_;
    IniReading last_;
    bool haveLast_ = false;
};

}  // namespace

StormReport runStorm(const std::filesystem::path& game, StormPlan plan,
                     const std::filesystem::path& work) {
    std::error_code ec;
    // Dumps left from an earlier run would be taken for new ones, because the loop below goes by
    // file existence.
    std::filesystem::remove_all(work, ec);
    plan.dumps = work / "dumps";
    std::filesystem::create_directories(plan.dumps);
    const auto data = work / "data";
    std::filesystem::create_directories(data);
    const auto script = work / "storm.txt";
    // The temporary stream closes at the end of this statement, so the script is written out
    // before the game starts.
    std::ofstream(script, std::ios::binary) << stormScript(plan);

    proc::Spec spec;
    spec.argv = {game.string(), "--headless",
                 "--display",   std::to_string(plan.width) + "x" + std::to_string(plan.height),
                 "--seed",      std::to_string(plan.seed),
                 "--data-dir",  data.string(),
                 "--script",    script.string()};
    spec.out = work / "game.out";
    spec.err = work / "game.err";

    StormReport report;
    Watch watch(report, data / "gameinfo.ini");
    // 10000 frames allow 20 seconds, so the 120 apply; 100000 frames allow 200.
    const auto deadline =
        std::chrono::steady_clock::now() +
        std::max<std::chrono::steady_clock::duration>(
            kShortestDeadline, std::chrono::seconds(plan.frames / kFramesPerSecondAtLeast));
    proc::Child child(spec);
    long next = 1;
    bool ended = false;
    while (true) {
        // Asked before looking for files: once the end is known no further dump can appear, so
        // finding none then means all were read.
        if (!ended) ended = child.wait(std::chrono::milliseconds(0)).has_value();
        const auto file = dumpFile(plan, next);
        // A dump is whole once the next one exists or the game has ended.
        if (std::filesystem::exists(dumpFile(plan, next + 1), ec) ||
            (ended && std::filesystem::exists(file, ec))) {
            watch.dump(file);
            ++next;
            continue;
        }
        if (ended) break;
        if (std::chrono::steady_clock::now() > deadline) {
            watch.fault("the storm did not end in time (a hang?) after dump " +
                        std::to_string(next - 1));
            child.stop();
            break;
        }
        std::this_thread::sleep_for(kIdle);
    }
    report.exit = *child.wait(std::chrono::milliseconds(0));
    // Picks up what the game wrote after its last dump.
    watch.store(plan.frames);
    return report;
}

}  // namespace aircup::storm
