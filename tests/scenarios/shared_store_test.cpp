#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <future>
#include <map>
#include <sstream>
#include <thread>

#include "scenarios/sandbox.hpp"

namespace aircup::scenario {
namespace {

// The data folder's lock, held as another game in the middle of a long access would hold it.
class HeldLock {
  public:
    explicit HeldLock(const std::filesystem::path& file)
        : fd_(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~HeldLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    bool held() const { return held_; }
    void release() { ::flock(fd_, LOCK_UN); }

  private:
    int fd_;
    bool held_ = false;
};

using Ini = std::map<std::string, double>;  // "section/key" to its number

Ini parseIni(const std::string& text) {
    Ini out;
    std::istringstream in(text);
    std::string line, section;
    while (std::getline(in, line)) {
        if (line.starts_with('[')) {
            section = line.substr(1, line.find(']') - 1);
            continue;
        }
        const auto eq = line.find(" = ");
        if (eq != std::string::npos)
            out[section + "/" + line.substr(0, eq)] = std::stod(line.substr(eq + 3));
    }
    return out;
}

constexpr const char* kHiddenKeys[] = {
    "First goal",   "Not the usua", "Won by 5",     "Won by 10",    "5 tournament", "10 tournamen",
    "Won on hard",  "7 out of 7",   "Took some ti", "I can win wi", "First win",    "Won a long m",
    "1000 goals s", "250 goals sc", "50 goals sco", "2 hours play", "30 min playe", "Qualified fr",
    "25 matches w", "100 matches",  "500 matches"};

// A game that cannot have the data folder's lock when it starts plays on the defaults. What the
// player then changes, and what a match counts, lands on the file as it really is once the lock
// comes free: every value the player did not change stays, each count rises by the match's own
// figures, and achievements the file already holds are not counted again.
TEST(SharedStoreScenario, ChangesMadeBeforeTheFileCouldBeReadLandOnWhatItHolds) {
    const std::string display = "640x360";
    Sandbox scout;  // where the buttons are
    auto dumpOf = [&](const std::string& script) {
        scout.write("scout.txt", script + "dump scout.json\n");
        EXPECT_EQ(scout.run({"--headless", "--display", display, "--script", "scout.txt"}).status,
                  0);
        return scout.json("scout.json");
    };
    const std::string toSettings =
        "tap " + entityPixel(dumpOf("frames 1\n"), "settingsbutton") + "\nframes 1\n";
    const std::string difficulty = entityPixel(dumpOf(toSettings), "difficultybutton");

    Sandbox box;
    std::filesystem::create_directories(box.path("data"));
    std::string stored =
        "[WC]\nplaysec = 5\ndif = 4\nrando = 1\nres = 1\nmute = 1\n"
        "[statistic]\ngamesplayed = 41\ngoalsscored = 300\ngoalsletin = 250\nplaytime = 90000\n"
        "tournamentssplayed = 6\ngameswon = 20\ngameslost = 15\ntournamentswon = 2\n"
        "[tutorial]\nplaytut = 1\nzoomtut = 1\n[lastc]\nmid = 10\n[achievements]\nhiddens = 21\n";
    for (const char* key : kHiddenKeys)
        stored += std::string(key) + " = 1\n";
    box.write("data/gameinfo.ini", stored);
    box.write("script.txt", toSettings + "tap " + difficulty +
                                "\nkey back\nframes 2\nautoplay on\nuntil wmplayground 20000\n"
                                "until wcmain 100000\nautoplay off\ndump end.json\n");

    HeldLock other(box.path("data/aircup.lock"));
    ASSERT_TRUE(other.held());
    auto game = std::async(std::launch::async, [&] {
        return box.run(
            {"--headless", "--display", display, "--data-dir", "data", "--script", "script.txt"});
    });
    // The game's last save waits for the lock: it comes free once the match is counted.
    while (!std::filesystem::exists(box.path("end.json")) &&
           game.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
    }
    other.release();
    const RunResult r = game.get();
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");

    const nlohmann::json end = box.json("end.json");
    const double mine = end["planner"]["playerscore"], theirs = end["planner"]["enemyscore"];
    ASSERT_EQ(end["globals"]["dif"], 3) << "the default 2.5, one step on";
    Ini expected = parseIni(stored);
    expected["WC/dif"] = 3;
    expected["statistic/gamesplayed"] += 1;
    expected["statistic/goalsscored"] += mine;
    expected["statistic/goalsletin"] += theirs;
    expected["statistic/playtime"] += end["globals"]["playtime"].get<double>();
    expected["statistic/tournamentssplayed"] += 1;
    expected[mine > theirs ? "statistic/gameswon" : "statistic/gameslost"] += mine != theirs;
    expected["lastc/mid"] = 3;  // the nation picked, from the carousel opened on the default
    EXPECT_EQ(parseIni(box.read("data/gameinfo.ini")), expected) << box.read("data/gameinfo.ini");
}

}  // namespace
}  // namespace aircup::scenario
