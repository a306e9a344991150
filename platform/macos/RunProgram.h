// Runs a helper program with an argument vector (never through a shell),
// waiting for it or not. The programs are the system's (the dialogs, the
// opener), so they get this process's environment without the host's library
// settings (LD_LIBRARY_PATH, LD_PRELOAD): a host that brings its own copies
// of the desktop's libraries would have them load those, and fail. The
// host's own environment is never changed.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The status of a program that could not be started (the shell's).
inline constexpr int kProgramCouldNotStart = 127;

// The program's exit status; 127 when it could not be started, 128 and more
// when it ended by a signal.
int runProgram(const std::vector<std::string>& arguments);

// The same, with what the program writes to its standard output collected in
// `standardOutput` (up to kMaxCapturedOutput bytes; the rest is read and
// dropped, so the program never blocks on a full pipe).
inline constexpr std::size_t kMaxCapturedOutput = 64 * 1024;
int runProgram(const std::vector<std::string>& arguments, std::string& standardOutput);

// The same, with `whileRunning` called every kWhileRunningInterval with the
// program's process id for as long as it runs.
inline constexpr int kWhileRunningInterval = 100;  // milliseconds
using WhileProgramRuns = std::function<void(pid_t program)>;
int runProgram(const std::vector<std::string>& arguments, std::string& standardOutput,
               const WhileProgramRuns& whileRunning);

// Starts the program and returns at once: 0 when it runs, 127 when it could
// not be started. It is not this process's child (a short-lived process in
// between is reaped here before the call returns), so the caller never waits
// for it and no zombie is left when it ends.
int startProgram(const std::vector<std::string>& arguments);

// Whether there is a desktop session to show a helper's window on.
bool haveDesktopDisplay();
