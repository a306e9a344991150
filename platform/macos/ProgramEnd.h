// The end of a program this process started, whoever reaps it: this process,
// or a host that ignores SIGCHLD or reaps every child in its handler (the
// host's signal settings are never touched). Where the kernel gives a
// descriptor for the process, it becomes readable when the program ends, so
// a poll wakes at once; without one, the caller looks at an interval.
#pragma once

#include <sys/types.h>

// Waits for the child's end and reaps it: its exit status as runProgram
// answers it, kProgramStatusUnknown when someone else took it.
int reapProgram(pid_t program);

class ProgramEnd {
public:
    explicit ProgramEnd(pid_t program);
    ~ProgramEnd();
    ProgramEnd(const ProgramEnd&) = delete;
    ProgramEnd& operator=(const ProgramEnd&) = delete;

    // Readable once the program has ended; -1 where there is no such descriptor.
    int descriptor() const { return processDescriptor; }
    // Whether it has ended, as a child still to be reaped or reaped already.
    bool hasEnded() const;

private:
    pid_t program;
    int processDescriptor = -1;
};
