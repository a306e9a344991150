#include "ProgramEnd.h"

#include "RunProgram.h"

#include <cerrno>
#include <csignal>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

ProgramEnd::ProgramEnd(pid_t program) : program(program)
{
#ifdef SYS_pidfd_open
    // Fails on kernels before 5.3, and when the program is gone already.
    processDescriptor = static_cast<int>(syscall(SYS_pidfd_open, program, 0));
#endif
}

ProgramEnd::~ProgramEnd()
{
    if (processDescriptor >= 0)
        close(processDescriptor);
}

bool ProgramEnd::hasEnded() const
{
    // Looks without reaping: the status stays for reap().
    siginfo_t info{};
    while (waitid(P_PID, id_t(program), &info, WEXITED | WNOHANG | WNOWAIT) < 0) {
        if (errno != EINTR)
            return true;  // ECHILD: ended, and reaped by someone else
    }
    return info.si_pid == program;
}

int reapProgram(pid_t program)
{
    int status = 0;
    while (waitpid(program, &status, 0) < 0) {
        if (errno != EINTR)
            return kProgramStatusUnknown;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
