#pragma once

namespace aircup {

// The whole program: reads the command line, prepares the data folder, builds the game and runs
// it in a window, headless, or through a script. Returns the exit status; every error has been
// reported as one line on standard error.
int runProgram(int argc, const char* const* argv);

}  // namespace aircup
