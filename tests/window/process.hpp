#pragma once

// Child processes for tests that run the real game and the programs around it (an X server,
// an input tool, a screen grabber). Every child is ended by the object that started it, by its
// own id, and nothing else is ever signalled.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace aircup::proc {

struct Spec {
    std::vector<std::string> argv;  // argv[0] is looked up in PATH when it has no slash
    std::vector<std::pair<std::string, std::string>> env;  // set for the child only
    std::filesystem::path cwd;                             // empty: the test's own
    std::filesystem::path in, out, err;                    // empty: /dev/null
    int keepFd = -1;  // a descriptor the child inherits under its own number
};

struct Exit {
    bool exited = false;  // false: ended by a signal
    int code = -1;        // exit status, or the signal's number
    bool ok() const { return exited && code == 0; }
    std::string describe() const;
};

class Child {
  public:
    // Throws std::runtime_error when the program cannot be started.
    explicit Child(const Spec& spec);
    ~Child();  // ends the child if it still runs
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    // The exit once the child has ended within `timeout`; nullopt while it still runs.
    std::optional<Exit> wait(std::chrono::milliseconds timeout);
    // SIGTERM, then SIGKILL after `grace`; returns how it ended.
    Exit stop(std::chrono::milliseconds grace = std::chrono::seconds(3));

  private:
    pid_t pid_ = -1;
    std::optional<Exit> exit_;
};

// Runs to the end; a program still running after `timeout` is stopped and reported as killed.
Exit run(const Spec& spec, std::chrono::milliseconds timeout = std::chrono::seconds(30));

// Whether a program of that name is on PATH.
bool onPath(const std::string& program);

std::string readFile(const std::filesystem::path& file);

}  // namespace aircup::proc
