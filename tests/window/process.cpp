/*
 * Starts programs with fork and exec, waits for them against a deadline and ends them by signal.
 * The constructor blocks until the child has gone through exec or ended, and throws when exec
 * reports an error. After that wait() does the polling, and running(), stop() and run() build on
 * it. Once a child is reaped its result stays in exit_, so later calls neither wait for nor signal
 * a pid the system may have given to another process.
 */
#include "window/process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace aircup::proc {

namespace {

constexpr auto kPollStep = std::chrono::milliseconds(5);

Exit decode(int status) {
    Exit e;
    e.exited = WIFEXITED(status);
    // waitpid is called without WUNTRACED, so a status that is no exit means death by signal:
    // SIGKILL gives {false, 9}.
    e.code = e.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    return e;
}

int openOr(const std::filesystem::path& p, int flags) {
    return ::open(p.empty() ? "/dev/null" : p.c_str(), flags, 0644);
}

}  // namespace

std::string Exit::describe() const {
    return exited ? "exit status " + std::to_string(code) : "signal " + std::to_string(code);
}

Child::Child(const Spec& spec) {
    std::vector<std::string> argv = spec.argv;
    std::vector<char*> cargs;
    for (std::string& a : argv)
        cargs.push_back(a.data());
    cargs.push_back(nullptr);
    // A pipe closed on exec tells the parent whether exec worked.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");

    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("cannot fork for " + spec.argv.at(0));
    if (pid_ == 0) {
        ::close(report[0]);
        const int in = openOr(spec.in, O_RDONLY);
        const int out = openOr(spec.out, O_WRONLY | O_CREAT | O_TRUNC);
        const int err = openOr(spec.err, O_WRONLY | O_CREAT | O_TRUNC);
        // _exit, not exit: the forked copy must not run the test's exit handlers or flush its
        // buffered output a second time.
        if (in < 0 || out < 0 || err < 0) ::_exit(127);
        if (!spec.cwd.empty() && ::chdir(spec.cwd.c_str()) != 0) ::_exit(127);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        if (spec.keepFd >= 0) ::fcntl(spec.keepFd, F_SETFD, 0);
        // Its own process group: a signal for the test's group does not reach it by accident.
        ::setpgid(0, 0);
        for (const auto& [name, value] : spec.env)
            ::setenv(name.c_str(), value.c_str(), 1);
        ::execvp(cargs[0], cargs.data());
        // Saved at once, since the write below may set errno itself.
        const int why = errno;
        (void)!::write(report[1], &why, sizeof why);
        ::_exit(127);
    }
    ::close(report[1]);
    int why = 0;
    // The write end is closed above, or this read would never reach end of file. Bytes arrive only
    // when exec failed, and they are its errno.
    const ssize_t n = ::read(report[0], &why, sizeof why);
    ::close(report[0]);
    if (n > 0) {
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        throw std::runtime_error("cannot start " + spec.argv.at(0) + ": " + std::strerror(why));
    }
}

Child::~Child() {
    if (pid_ > 0 && !exit_) stop();
}

bool Child::running() {
    return !wait(std::chrono::milliseconds(0));
}

std::optional<Exit> Child::wait(std::chrono::milliseconds timeout) {
    if (exit_ || pid_ <= 0) return exit_;
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (true) {
        int status = 0;
        const pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            exit_ = decode(status);
            return exit_;
        }
        // Checked after the poll, so a timeout of zero still looks once, which running() relies
        // on.
        if (std::chrono::steady_clock::now() >= end) return std::nullopt;
        std::this_thread::sleep_for(kPollStep);
    }
}

Exit Child::stop(std::chrono::milliseconds grace) {
    if (auto e = wait(std::chrono::milliseconds(0))) return *e;
    ::kill(pid_, SIGTERM);
    if (auto e = wait(grace)) return *e;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    exit_ = decode(status);
    return *exit_;
}

Exit run(const Spec& spec, std::chrono::milliseconds timeout) {
    Child c(spec);
    if (auto e = c.wait(timeout)) return *e;
    c.stop();
    // The result is fixed: a program that gave way to SIGTERM is reported as killed too.
    return Exit{false, SIGKILL};
}

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace aircup::proc
