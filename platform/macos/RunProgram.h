// Runs a helper program with an argument vector (never through a shell),
// waiting for it or not.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The program's exit status; 127 when it could not be started, 128 and more
// when it ended by a signal.
int runProgram(const std::vector<std::string>& arguments);

// The same, with what the program writes to its standard output collected in
// `standardOutput` (up to kMaxCapturedOutput bytes; the rest is read and
// dropped, so the program never blocks on a full pipe).
inline constexpr std::size_t kMaxCapturedOutput = 64 * 1024;
int runProgram(const std::vector<std::string>& arguments, std::string& standardOutput);

// Starts the program and returns at once: 0 when it runs, 127 when it could
// not be started. It is not this process's child (a short-lived process in
// between is reaped here before the call returns), so the caller never waits
// for it and no zombie is left when it ends.
int startProgram(const std::vector<std::string>& arguments);

// Whether there is a desktop session to show a helper's window on.
bool haveDesktopDisplay();
