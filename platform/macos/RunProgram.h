// Runs a helper program with an argument vector (never through a shell),
// waiting for it or not. The programs are the system's (the dialogs, the
// opener), so they get this process's environment without the host's library
// settings (LD_LIBRARY_PATH, LD_PRELOAD): a host that brings its own copies
// of the desktop's libraries would have them load those, and fail. The
// host's own environment and its signal settings are never changed.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The status of a program that could not be started (the shell's).
inline constexpr int kProgramCouldNotStart = 127;
// The status of a program that ran and has ended, but whose exit status went
// to someone else: a host that ignores SIGCHLD, or reaps every child in its
// handler, takes it before we can.
inline constexpr int kProgramStatusUnknown = -1;

// The program's exit status; 127 when it could not be started, 128 and more
// when it ended by a signal, kProgramStatusUnknown as above.
int runProgram(const std::vector<std::string>& arguments);

// What a program run for its answer wrote.
struct ProgramOutput {
    // Its standard output, up to kMaxCapturedOutput bytes (the rest is read
    // and dropped, so the program never blocks on a full pipe).
    std::string standard;
    // The last line it wrote to its standard error, up to kMaxErrorLine
    // bytes: the rest of that never reaches this process's standard error.
    std::string lastErrorLine;
};
inline constexpr std::size_t kMaxCapturedOutput = 64 * 1024;
inline constexpr std::size_t kMaxErrorLine = 300;

// The same, with what the program writes collected in `output`, and
// `whileRunning`, when set, called every kWhileRunningInterval with the
// program's process id for as long as it runs. The wait ends when the
// program ends: what a process it left behind writes afterwards, through
// the output it inherited, does not count and is not waited for.
inline constexpr int kWhileRunningInterval = 100;  // milliseconds
using WhileProgramRuns = std::function<void(pid_t program)>;
int runProgram(const std::vector<std::string>& arguments, ProgramOutput& output,
               const WhileProgramRuns& whileRunning = {});

// Starts the program and returns at once: 0 when it runs, 127 when it could
// not be started. It is not this process's child (a short-lived process in
// between is reaped here before the call returns), so the caller never waits
// for it and no zombie is left when it ends.
int startProgram(const std::vector<std::string>& arguments);

// Whether there is a desktop session to show a helper's window on.
bool haveDesktopDisplay();
