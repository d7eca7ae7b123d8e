#pragma once

// Kills a writer process with SIGKILL at random moments and asks, after each kill, whether the
// file it was writing is still whole. The writer announces on standard output, one number a line,
// the generation it is about to make durable; a whole file holds that generation or the one
// before, never anything else. "gameinfo.ini" is written by aircup_store_writer (tools/), the
// snapshot "savegame" by the game itself.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace aircup::proof {

// A data folder on tmpfs where there is one (a kill there loses nothing a disk would keep, and
// a thousand writes cost no disk time), else under the system's temporary folder.
class ScratchDir {
  public:
    // `onDisk`: under the system's temporary folder even where there is tmpfs, so every fsync
    // costs what it costs on a player's device.
    explicit ScratchDir(bool onDisk = false);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    bool onTmpfs() const { return tmpfs_; }

  private:
    std::filesystem::path path_;
    bool tmpfs_ = false;
};

struct KillPlan {
    // The writer to start for each kill (numbered from 0) and its arguments.
    std::function<std::vector<std::string>(int kill)> command;
    std::filesystem::path file;  // what it writes
    int kills = 1000;
    int maxDelayMicros = 2000;  // after the writer showed that it is writing
    std::uint64_t seed = 1;
    // How the writer shows that it is writing: it announces each generation on standard output,
    // or, like the game itself, it says nothing and its temporary file beside `file` appears.
    bool announces = true;
};

struct KillReport {
    int kills = 0;
    int keptOld = 0;         // the file held what it held before this writer started
    int keptNew = 0;         // the file held what this writer wrote
    int leftTemp = 0;        // the kill left a temporary file behind: it landed inside a write
    std::string firstFault;  // empty when every kill left a whole file
};

// Runs the commands at the same time, their output discarded; their exit statuses (-1: killed).
std::vector<int> runTogether(const std::vector<std::vector<std::string>>& commands);

// `generationOf` reads the file and returns -1 when it is not whole. For an announcing writer it
// returns the generation the file holds, which must be the last one announced or the one before;
// for a silent one any other number, and the file must be byte for byte what it was before the
// writer started (old) or whole and different (new).
KillReport killRepeatedly(const KillPlan& plan,
                          const std::function<long(const std::filesystem::path&)>& generationOf);

}  // namespace aircup::proof
