#include "platform/app/program.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include "platform/app/command_line.hpp"
#include "platform/app/data_dir.hpp"
#include "platform/app/session.hpp"
#include "platform/headless/exit_status.hpp"
#include "platform/headless/script_runner.hpp"

namespace aircup {

namespace {

std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

int fail(int status, const std::string& message) {
    std::fprintf(stderr, "aircup: %s\n", oneLine(message).c_str());
    return status;
}

// All of `in`; false when reading it failed.
bool readAll(std::FILE* in, std::string* text) {
    char buffer[16384];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        text->append(buffer, n);
    return !std::ferror(in);
}

// The script's text, from a file or standard input ("-").
bool readScript(const std::string& name, std::string* text, std::string* why) {
    if (name == "-") {
        if (readAll(stdin, text)) return true;
        *why = "standard input cannot be read";
        return false;
    }
    std::error_code ec;
    if (std::filesystem::is_directory(name, ec)) {
        *why = "it is a folder";
        return false;
    }
    std::FILE* in = std::fopen(name.c_str(), "rb");
    if (!in) {
        *why = std::filesystem::exists(name, ec) ? "permission denied" : "no such file";
        return false;
    }
    const bool read = readAll(in, text);
    std::fclose(in);
    if (!read) *why = "read error";
    return read;
}

// What --help and --version print; a write that fails (a full disk, a closed pipe) is a failure.
int print(const std::string& text, const char* what) {
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (std::fflush(stdout) == 0 && written) return kExitOk;
    std::fprintf(stderr, "aircup: cannot write the %s to standard output\n", what);
    return kExitFailure;
}

// A recording replays only with the seed it was made with.
std::uint64_t pickSeed() {
    std::random_device device;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return (std::uint64_t(device()) << 32 ^ device()) ^ std::uint64_t(now);
}

int runGame(CommandLine o) {
    if (o.record && !o.seed) o.seed = pickSeed();
    std::optional<ScriptParse> script;
    if (o.script) {
        std::string text, why;
        if (!readScript(*o.script, &text, &why))
            return fail(kExitUsage, "cannot read the script \"" + *o.script + "\": " + why);
        script = parseScript(text);
        if (!script->ok())
            return fail(kExitUsage,
                        "script line " + std::to_string(script->errorLine) + ": " + script->error);
    }

    std::string why;
    const auto dataDir = prepareDataDir(o.dataDir, &why);
    if (!dataDir) return fail(kExitUsage, why);

    auto session = Session::create(o, *dataDir, &why);
    if (!session) return fail(kExitFailure, why);
    Game& game = session->game();

    if (script) {
        ScriptRunner::FrameHook show;
        if (!o.headless) show = [&](Game&) { return session->showFrame(); };
        auto paint = [&](bool on) { session->setPainting(on); };
        const ScriptOutcome outcome = ScriptRunner(game, show, paint).run(script->commands);
        if (outcome.status != kExitOk) return fail(outcome.status, outcome.error);
    } else if (o.headless) {
        session->setPainting(false);  // nobody can look at these frames
        runUntilEnded(game);
    } else {
#ifdef __EMSCRIPTEN__
        // The page calls the game's steps after this call has gone: the loop leaves it by a
        // JavaScript exception, which runs the destructors of every frame it passes through on
        // its way out. So the page's one session is kept beyond them, as long as the page.
        static std::unique_ptr<Session> pageSession;
        pageSession = std::move(session);
        pageSession->runWindowed();
        return kExitOk;
#else
        session->runWindowed();
#endif
    }
    if (!session->finishRecording(&why))
        return fail(kExitFailure,
                    "cannot write the recording \"" + o.record->string() + "\": " + why);
    return kExitOk;
}

}  // namespace

int runProgram(int argc, const char* const* argv) {
    const ParsedCommandLine parsed = parseCommandLine(argc, argv);
    if (!parsed.error.empty()) std::fputs(parsed.error.c_str(), stderr);
    if (!parsed.output.empty()) return print(parsed.output, parsed.what);
    if (parsed.exitStatus) return *parsed.exitStatus;
    try {
        return runGame(parsed.options);
    } catch (const std::exception& e) {
        return fail(kExitFailure, e.what());
    }
}

}  // namespace aircup
