/*
 * Runs the game binary as a child process in a temporary folder and hands back its exit status,
 * output and files. script() stores the text and adds the usual options, then run() forks, sets up
 * the child and polls until it ends or the deadline passes. The child works inside the folder, so
 * dumps with relative names land where json() finds them. The free functions then pick entities
 * out of a dump and turn their positions into pixels for a further script.
 */
#include "scenarios/sandbox.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace aircup::scenario {

Sandbox::Sandbox() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "aircup_scenario_XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    dir_ = pattern;
}

Sandbox::~Sandbox() {
    std::error_code ec;
    // A test may have taken rights away from the folder, and its entries cannot be removed without
    // them. Errors go to ec because a destructor must not throw.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(dir_, ec);
}

void Sandbox::write(const std::string& name, const std::string& text) const {
    std::ofstream(path(name), std::ios::binary) << text;
}

std::string Sandbox::read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A missing file reads as empty text, which the parser rejects with an exception.
nlohmann::json Sandbox::json(const std::string& name) const {
    return nlohmann::json::parse(read(name));
}

RunResult Sandbox::run(const std::vector<std::string>& args, const std::string& input,
                       const std::vector<std::pair<std::string, std::string>>& env,
                       std::chrono::seconds timeout) const {
    // Counts over all sandboxes, so runs never share capture files: the third uses .run3.in,
    // .run3.out and .run3.err.
    static int runs = 0;
    const std::string tag = ".run" + std::to_string(++runs);
    write(tag + ".in", input);
    const std::string in = path(tag + ".in"), out = path(tag + ".out"), err = path(tag + ".err");

    std::vector<std::string> argv{AIRCUP_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    // These pointers lead into argv's strings, so argv must stay unchanged until execv.
    std::vector<char*> cargs;
    for (std::string& a : argv)
        cargs.push_back(a.data());
    cargs.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("cannot start the game");
    if (pid == 0) {
        const int fin = ::open(in.c_str(), O_RDONLY);
        const int fout = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int ferr = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // _exit skips the exit handlers and buffered output that the child inherited from the test
        // program.
        if (fin < 0 || fout < 0 || ferr < 0 || ::chdir(dir_.c_str()) != 0) ::_exit(127);
        if (limits_.fileSize) {
            // Writes beyond the limit fail instead of ending the program.
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            // Only the soft limit changes. It survives execv, as does the ignored signal, and
            // covers the captured output files too.
            limit.rlim_cur = rlim_t(*limits_.fileSize);
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (limits_.permissionsBind) {
            // Only root has these; for anyone else the calls fail and change nothing.
            ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
            ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
        }
        ::dup2(fin, 0);
        ::dup2(fout, 1);
        ::dup2(ferr, 2);
        // Past the fork, this changes the child's environment only.
        for (const auto& [name, value] : env) {
            if (value.empty())
                ::unsetenv(name.c_str());
            else
                ::setenv(name.c_str(), value.c_str(), 1);
        }
        ::execv(cargs[0], cargs.data());
        ::_exit(127);
    }

    int wstatus = 0;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // WNOHANG returns 0 while the child runs. After a kill the second waitpid reaps it, and
    // wstatus then shows a signal, which becomes status -1.
    while (::waitpid(pid, &wstatus, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &wstatus, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    RunResult r;
    r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    r.out = read(tag + ".out");
    r.err = read(tag + ".err");
    return r;
}

RunResult Sandbox::script(const std::string& text, std::vector<std::string> extra) const {
    write("script.txt", text);
    std::vector<std::string> args{"--headless", "--display", "640x360",   "--data-dir",
                                  "data",       "--script",  "script.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    return run(args);
}

int lineCount(const std::string& text) {
    int n = 0;
    for (char c : text)
        n += c == '\n';
    // "a\nb" gives 1 + 1 = 2, "a\n" gives 1 and empty text gives 0.
    return n + (!text.empty() && text.back() != '\n');
}

const nlohmann::json& entity(const nlohmann::json& dump, const std::string& type) {
    for (const auto& e : dump["entities"])
        if (e["type"] == type) return e;
    // Static, so the returned reference stays valid; a found entity lives only as long as the
    // dump.
    static const nlohmann::json none;
    ADD_FAILURE() << "no " << type << " on " << dump["screen"];
    return none;
}

std::string pixel(const nlohmann::json& dump, double x, double y) {
    const double s = dump["view"]["scale"];
    std::ostringstream out;
    // With scale 0.5 and no offset, (1100, 560) becomes "550 280".
    out << std::lround(double(dump["view"]["offset"][0]) + x * s) << ' '
        << std::lround(double(dump["view"]["offset"][1]) + y * s);
    return out.str();
}

std::string entityPixel(const nlohmann::json& dump, const std::string& type) {
    const auto& e = entity(dump, type);
    return pixel(dump, e["x"], e["y"]);
}

}  // namespace aircup::scenario
