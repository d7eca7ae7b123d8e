/*
 * Passes the command line to runProgram, whose result becomes the exit status.
 */
#include "platform/app/program.hpp"

int main(int argc, char** argv) {
    return aircup::runProgram(argc, argv);
}
