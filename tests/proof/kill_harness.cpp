#include "proof/kill_harness.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string_view>
#include <system_error>
#include <thread>

extern char** environ;

namespace aircup::proof {

namespace {

constexpr int kAnnounceTimeoutMs = 10000;  // a writer that says nothing for this long is stuck

std::filesystem::path makeScratch(const std::filesystem::path& base) {
    std::string templ = (base / "aircup-proof-XXXXXX").string();
    if (::mkdtemp(templ.data()) == nullptr) return {};
    return templ;
}

struct Writer {
    pid_t pid = -1;
    int out = -1;  // read end of its standard output
    std::string pending;
    long lastAnnounced = -1;

    // Reads what is there (waiting up to `timeoutMs` for something) and keeps the last whole line.
    bool readSome(int timeoutMs) {
        pollfd p{out, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return false;
        char buf[4096];
        const ssize_t n = ::read(out, buf, sizeof buf);
        if (n <= 0) return false;
        pending.append(buf, static_cast<std::size_t>(n));
        std::size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            lastAnnounced = std::strtol(pending.c_str(), nullptr, 10);
            pending.erase(0, end + 1);
        }
        return true;
    }
};

// Starts `command` with its standard output on `out` (-1: discarded).
pid_t spawn(const std::vector<std::string>& command, int out) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (out >= 0) {
        posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    std::vector<char*> argv;
    for (const std::string& a : command)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::system_error(rc, std::generic_category(), "cannot start " + command[0]);
    return pid;
}

int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Writer spawnWriter(const std::vector<std::string>& command) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category());
    Writer w;
    try {
        w.pid = spawn(command, fds[1]);
    } catch (...) {
        ::close(fds[0]);
        ::close(fds[1]);
        throw;
    }
    ::close(fds[1]);
    w.out = fds[0];
    return w;
}

}  // namespace

ScratchDir::ScratchDir(bool onDisk) {
    std::error_code ec;
    if (!onDisk && std::filesystem::is_directory("/dev/shm", ec)) path_ = makeScratch("/dev/shm");
    tmpfs_ = !path_.empty();
    if (!tmpfs_) path_ = makeScratch(std::filesystem::temp_directory_path());
    if (path_.empty()) throw std::runtime_error("cannot make a scratch folder");
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::vector<int> runTogether(const std::vector<std::vector<std::string>>& commands) {
    std::vector<pid_t> pids;
    for (const auto& command : commands)
        pids.push_back(spawn(command, -1));
    std::vector<int> statuses;
    for (pid_t pid : pids)
        statuses.push_back(waitFor(pid));
    return statuses;
}

namespace {

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The temporary files beside `file`: its name, ".tmp" and whatever makes each one unique.
std::vector<std::filesystem::path> temporaries(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + ".tmp";
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec))
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    return found;
}

// Waits until a temporary file of the silent writer exists; false when none ever does. The
// folder is watched, so the wait ends as the file is made: on a fast disk a save's temporary
// file lives a few microseconds, far less than any poll would take to see it.
bool awaitTemp(pid_t pid, const std::filesystem::path& file) {
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch < 0) throw std::system_error(errno, std::generic_category(), "inotify");
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{watch};
    if (::inotify_add_watch(watch, file.parent_path().c_str(), IN_CREATE) < 0)
        throw std::system_error(errno, std::generic_category(), "inotify");
    const std::string prefix = file.filename().string() + ".tmp";
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnnounceTimeoutMs);
    // One made before the watch began counts too.
    if (!temporaries(file).empty()) return true;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return false;
        pollfd p{watch, POLLIN, 0};
        if (::poll(&p, 1, 10) <= 0) continue;
        alignas(inotify_event) char buf[4096];
        const ssize_t n = ::read(watch, buf, sizeof buf);
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
            if (e->len > 0 && std::string_view(e->name).starts_with(prefix)) return true;
            at += ssize_t(sizeof(inotify_event) + e->len);
        }
    }
    return false;
}

}  // namespace

KillReport killRepeatedly(const KillPlan& plan,
                          const std::function<long(const std::filesystem::path&)>& generationOf) {
    KillReport report;
    std::mt19937_64 rng(plan.seed);
    std::uniform_int_distribution<int> delay(0, plan.maxDelayMicros);
    auto fault = [&](const std::string& what) {
        report.firstFault = "kill " + std::to_string(report.kills) + ": " + what;
        return report;
    };

    for (; report.kills < plan.kills; ++report.kills) {
        const std::string before = slurp(plan.file);
        std::error_code ec;
        // A silent writer shows itself by its temporary file, so the last one's must go first. An
        // announcing writer finds it as a killed writer left it, as the next game would.
        if (!plan.announces)
            for (const auto& temp : temporaries(plan.file))
                std::filesystem::remove(temp, ec);
        Writer w;
        if (plan.announces) {
            w = spawnWriter(plan.command(report.kills));
        } else {
            w.pid = spawn(plan.command(report.kills), -1);
        }
        // Kill only once it is writing, so start-up does not use up the kills.
        const bool started =
            plan.announces ? w.readSome(kAnnounceTimeoutMs) : awaitTemp(w.pid, plan.file);
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
        ::kill(w.pid, SIGKILL);
        const int status = waitFor(w.pid);
        if (plan.announces) {
            while (w.readSome(0)) {
            }
            ::close(w.out);
        }
        if (!started) return fault("the writer never showed that it was writing");
        if (status != -1) {
            return fault("the writer stopped by itself (status " + std::to_string(status) +
                         ") before the kill");
        }

        if (!temporaries(plan.file).empty()) ++report.leftTemp;
        const long held = generationOf(plan.file);
        if (!plan.announces) {
            if (held < 0) return fault("the file is not whole");
            ++(slurp(plan.file) == before ? report.keptOld : report.keptNew);
        } else if (held == w.lastAnnounced) {
            ++report.keptNew;
        } else if (held == w.lastAnnounced - 1) {
            ++report.keptOld;
        } else {
            return fault("the file holds generation " + std::to_string(held) +
                         " after generation " + std::to_string(w.lastAnnounced) +
                         " was announced (-1: not a whole generation)");
        }
    }
    return report;
}

}  // namespace aircup::proof
