#pragma once

#include <string>

#include "platform/app/command_line.hpp"

namespace aircup {

// The run the command line asks for, once it has been read. A desktop build runs scripts,
// headless runs and recordings as well as a window (run_desktop.cpp); the browser's page only
// ever asks for its window (run_page.cpp). Returns the exit status; every error
// has been reported.
int runGame(CommandLine options);

// Reports `message` as one line on standard error and returns `status`.
int reportFailure(int status, const std::string& message);

}  // namespace aircup
