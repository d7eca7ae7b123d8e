#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace aircup::scenario {

struct RunResult {
    int status = -1;  // exit status, or -1 when the program crashed or was stopped
    std::string out;
    std::string err;
};

// What the runs of a sandbox may not do, as a full disk or a plain user would find.
struct RunLimits {
    std::optional<std::uint64_t> fileSize;  // bytes a file may grow to (writes beyond fail)
    // Permissions bind even a run as root (its power to override them is dropped).
    bool permissionsBind = false;

    static RunLimits fullDisk(std::uint64_t bytes) {
        RunLimits l;
        l.fileSize = bytes;
        return l;
    }
    static RunLimits permissions() {
        RunLimits l;
        l.permissionsBind = true;
        return l;
    }
};

// A fresh temporary folder to run the game in: it is the working folder of every run, and its
// "data" subfolder is the default data folder of headless runs.
class Sandbox {
  public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path path(const std::string& name) const { return dir_ / name; }
    void write(const std::string& name, const std::string& text) const;
    std::string read(const std::string& name) const;
    nlohmann::json json(const std::string& name) const;

    // Runs the game with exactly these arguments; `input` is fed to its standard input.
    // `env` sets variables for the run (an empty value removes the variable).
    RunResult run(const std::vector<std::string>& args, const std::string& input = {},
                  const std::vector<std::pair<std::string, std::string>>& env = {},
                  std::chrono::seconds timeout = std::chrono::seconds(120)) const;
    // Runs `script` headless on a small display with the sandbox's data folder, plus `extra`.
    RunResult script(const std::string& script, std::vector<std::string> extra = {}) const;
    // Applies to every later run.
    void limit(const RunLimits& limits) { limits_ = limits; }

  private:
    std::filesystem::path dir_;
    RunLimits limits_;
};

// Lines in a text (a last line without a newline counts too).
int lineCount(const std::string& text);

// The first entity of that type in a state dump; a test failure, and null, when there is none.
const nlohmann::json& entity(const nlohmann::json& dump, const std::string& type);
// A point of the dumped screen, in its units, as a script line's display pixels ("X Y").
std::string pixel(const nlohmann::json& dump, double x, double y);
// Where an entity of that type stands, as a script line's display pixels.
std::string entityPixel(const nlohmann::json& dump, const std::string& type);

}  // namespace aircup::scenario
