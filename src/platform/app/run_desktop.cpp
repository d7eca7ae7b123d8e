/*
 * Carries out one desktop run, from the options to the exit status. The script is read and parsed
 * in full before the data folder is prepared and the session built, so a mistake in it ends the
 * run before a window opens. The session then runs in one of three ways: by script, headless until
 * the game ends, or in its window. Finishing the recording comes last, because it can still turn a
 * good run into a failure.
 */
#include "platform/app/run_game.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include "platform/app/data_dir.hpp"
#include "platform/app/session.hpp"
#include "platform/headless/automation.hpp"
#include "platform/headless/exit_status.hpp"
#include "platform/headless/script_runner.hpp"

namespace aircup {

namespace {

// All of `in`; false when reading it failed.
bool readAll(std::FILE* in, std::string* text) {
    char buffer[16384];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        text->append(buffer, n);
    // fread gives 0 both at the end and on an error; only ferror tells them apart.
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
    // On some systems fopen opens a folder for reading and only the read fails, so folders are
    // caught here with a clearer reason.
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

// A recording replays only with the seed it was made with.
std::uint64_t pickSeed() {
    std::random_device device;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    // The shift binds tighter than ^, so one 32-bit draw fills the upper half and the other the
    // lower. The clock is mixed in because the standard lets random_device repeat the same
    // sequence in each run.
    return (std::uint64_t(device()) << 32 ^ device()) ^ std::uint64_t(now);
}

}  // namespace

int runGame(CommandLine o) {
    // The seed must be fixed before the session is built: the game and the recording's header both
    // take it from the options. A seed that was given is kept.
    if (o.record && !o.seed) o.seed = pickSeed();
    std::optional<ScriptParse> script;
    if (o.script) {
        std::string text, why;
        if (!readScript(*o.script, &text, &why))
            return reportFailure(kExitUsage,
                                 "cannot read the script \"" + *o.script + "\": " + why);
        script = parseScript(text);
        if (!script->ok())
            return reportFailure(kExitUsage, "script line " + std::to_string(script->errorLine) +
                                                 ": " + script->error);
    }

    std::string why;
    const auto dataDir = prepareDataDir(o.dataDir, &why);
    if (!dataDir) return reportFailure(kExitUsage, why);

    auto session = Session::create(o, *dataDir, automationFor(o.headless, o.record, o.seed), &why);
    if (!session) return reportFailure(kExitFailure, why);
    Game& game = session->game();

    if (script) {
        ScriptRunner::FrameHook show;
        // Headless, the hook stays empty. In a window it shows each frame and passes on false once
        // the window is closed.
        if (!o.headless) show = [&](Game&) { return session->showFrame(); };
        auto paint = [&](bool on) { session->setPainting(on); };
        const ScriptOutcome outcome = ScriptRunner(game, show, paint).run(script->commands);
        // Leaving here skips finishRecording below, but the session's destructor still finishes
        // the recording, without reporting an error from it.
        if (outcome.status != kExitOk) return reportFailure(outcome.status, outcome.error);
    } else if (o.headless) {
        session->setPainting(false);  // nobody can look at these frames
        runUntilEnded(game);
    } else {
        session->runWindowed();
    }
    // Called here and not left to the destructor, which drops the reason. It can only fail when
    // there is a recorder, so o.record is set in the message.
    if (!session->finishRecording(&why))
        return reportFailure(kExitFailure,
                             "cannot write the recording \"" + o.record->string() + "\": " + why);
    return kExitOk;
}

}  // namespace aircup
