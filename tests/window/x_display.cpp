/*
 * Starts an Xvfb server of its own and reaches it by running command-line programs with DISPLAY
 * pointed at it. The constructor makes a scratch folder, launches the server and blocks until it
 * reports a display number, so a constructed object has a display ready for clients. Window
 * search, mouse input and screen grabs all go through tool(), which captures output in two fixed
 * files in that folder, so calls on one object must not overlap. The destructor stops the server,
 * then deletes the folder.
 */
#include "window/x_display.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <regex>
#include <stdexcept>
#include <thread>

namespace aircup::xtest {

namespace {

constexpr int kServerStartMs = 15000;
constexpr auto kWindowPoll = std::chrono::milliseconds(100);

// Reads the display number Xvfb writes when it is ready to take clients.
std::string readDisplayNumber(int fd) {
    std::string text;
    // One deadline covers the whole read: the time left is worked out afresh before each poll, so
    // a number arriving in pieces cannot stretch the wait. Timeout, error and end of file all give
    // an empty string.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kServerStartMs);
    while (text.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              end - std::chrono::steady_clock::now())
                              .count();
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, int(left)) <= 0) return {};
        char buf[32];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) return {};
        text.append(buf, std::size_t(n));
    }
    // Drops the newline that marks the number as complete: "99\n" gives "99", from which the
    // constructor makes ":99".
    return text.substr(0, text.find('\n'));
}

}  // namespace

std::vector<std::string> missingTools() {
    std::vector<std::string> missing;
    for (const char* t : {"Xvfb", "xdotool", "import"})
        if (!proc::onPath(t)) missing.emplace_back(t);
    return missing;
}

XDisplay::XDisplay(int width, int height, const std::filesystem::path& log) {
    std::string pattern = (std::filesystem::temp_directory_path() / "aircup_x_XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    scratch_ = pattern;

    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    proc::Spec spec;
    // With -displayfd the server picks a free display number and writes it to the pipe. -noreset
    // keeps it from resetting whenever its last client leaves, as happens between short xdotool
    // runs.
    spec.argv = {
        "Xvfb",      "-displayfd", std::to_string(ready[1]),
        "-screen",   "0",          std::to_string(width) + "x" + std::to_string(height) + "x24",
        "-nolisten", "tcp",        "-noreset"};
    spec.err = log;
    spec.keepFd = ready[1];
    try {
        server_ = std::make_unique<proc::Child>(spec);
    } catch (...) {
        ::close(ready[0]);
        ::close(ready[1]);
        throw;
    }
    ::close(ready[1]);
    // The parent's write end is closed by now, so a server that dies early shows up as end of file
    // instead of using up the full wait.
    const std::string number = readDisplayNumber(ready[0]);
    ::close(ready[0]);
    if (number.empty()) {
        server_->stop();
        throw std::runtime_error("Xvfb did not come up (see " + log.string() + ")");
    }
    name_ = ":" + number;
}

XDisplay::~XDisplay() {
    if (server_) server_->stop();
    std::error_code ec;
    std::filesystem::remove_all(scratch_, ec);
}

std::string XDisplay::tool(const std::vector<std::string>& argv, proc::Exit* exit,
                           std::chrono::milliseconds timeout) const {
    proc::Spec spec;
    spec.argv = argv;
    spec.env = {env()};
    spec.out = scratch_ / "tool.out";
    spec.err = scratch_ / "tool.err";
    const proc::Exit e = proc::run(spec, timeout);
    if (exit) *exit = e;
    // A caller that passes `exit` takes over the handling of failure; without it, a failed program
    // throws with its error output.
    if (!e.ok() && !exit)
        throw std::runtime_error(argv.at(0) + " failed (" + e.describe() +
                                 "): " + proc::readFile(spec.err));
    return proc::readFile(spec.out);
}

void XDisplay::xdotool(const std::vector<std::string>& commands) const {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), commands.begin(), commands.end());
    tool(argv);
}

std::optional<WindowPlace> XDisplay::waitForWindow(const std::string& title,
                                                   std::chrono::milliseconds timeout) const {
    const auto end = std::chrono::steady_clock::now() + timeout;
    const std::regex position(R"(Position: (-?\d+),(-?\d+))"), size(R"(Geometry: (\d+)x(\d+))");
    while (std::chrono::steady_clock::now() < end) {
        proc::Exit e;
        // The title is used as a regular expression, anchored at both ends so that "wcmain" does
        // not match "wcmainmenu". A search that finds nothing exits with failure, hence `&e`: it
        // means look again, not throw.
        const std::string ids =
            tool({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"}, &e);
        if (e.ok() && !ids.empty()) {
            WindowPlace w;
            // stoul stops at the first newline, so the first id is taken if several windows match.
            w.id = std::stoul(ids);
            const std::string geometry =
                tool({"xdotool", "getwindowgeometry", std::to_string(w.id)}, &e);
            std::smatch p, s;
            // The window may go away between the two xdotool calls; the loop then searches again
            // until the timeout.
            if (e.ok() && std::regex_search(geometry, p, position) &&
                std::regex_search(geometry, s, size)) {
                w.x = std::stoi(p[1]);
                w.y = std::stoi(p[2]);
                w.width = std::stoi(s[1]);
                w.height = std::stoi(s[2]);
                return w;
            }
        }
        std::this_thread::sleep_for(kWindowPoll);
    }
    return std::nullopt;
}

std::optional<shots::Picture> XDisplay::grab(const WindowPlace& area,
                                             const std::filesystem::path& ppm) const {
    const std::string crop = std::to_string(area.width) + "x" + std::to_string(area.height) + "+" +
                             std::to_string(area.x) + "+" + std::to_string(area.y);
    proc::Exit e;
    // The crop reads like "1920x1080+0+0". +repage drops the offset the crop leaves behind, so the
    // picture's origin is the window's corner.
    tool({"import", "-window", "root", "-crop", crop, "+repage", "-depth", "8", ppm.string()}, &e);
    if (!e.ok()) return std::nullopt;
    return shots::Picture::loadPpm(ppm);
}

}  // namespace aircup::xtest
