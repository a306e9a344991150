// Runs a helper program with an argument vector (never through a shell) and
// waits for it.
#pragma once

#include <string>
#include <vector>

// The program's exit status; 127 when it could not be started, 128 and more
// when it ended by a signal.
int runProgram(const std::vector<std::string>& arguments);
