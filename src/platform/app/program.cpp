/*
 * Turns the command line into an exit status. Parsing may already settle the run with a text to
 * print or a status to return; otherwise the options go to runGame, and a standard exception from
 * it becomes a reported failure.
 */
#include "platform/app/program.hpp"

#include <cstdio>

#include "platform/app/run_game.hpp"
#include "platform/headless/exit_status.hpp"

namespace aircup {

namespace {

std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

// What --help and --version print; a write that fails (a full disk, a closed pipe) is a failure.
int print(const std::string& text, const char* what) {
    // Output is buffered, so a full disk may only show when it is flushed; both results count.
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (std::fflush(stdout) == 0 && written) return kExitOk;
    std::fprintf(stderr, "aircup: cannot write the %s to standard output\n", what);
    return kExitFailure;
}

}  // namespace

int reportFailure(int status, const std::string& message) {
    std::fprintf(stderr, "aircup: %s\n", oneLine(message).c_str());
    return status;
}

int runProgram(int argc, const char* const* argv) {
    const ParsedCommandLine parsed = parseCommandLine(argc, argv);
    // Printing the error does not end the run: the output or exitStatus below does.
    if (!parsed.error.empty()) std::fputs(parsed.error.c_str(), stderr);
    if (!parsed.output.empty()) return print(parsed.output, parsed.what);
    if (parsed.exitStatus) return *parsed.exitStatus;
    try {
        return runGame(parsed.options);
    } catch (const std::exception& e) {
        return reportFailure(kExitFailure, e.what());
    }
}

}  // namespace aircup
