// A host's way with its children, for the life of one test: SIGCHLD left as
// it is, ignored (ended children are reaped by the system at once), or
// handled by a handler that reaps every ended child with
// waitpid(-1, ..., WNOHANG), as programs that start helpers of their own do.
// The previous action is put back afterwards.
#pragma once

#include <csignal>
#include <ostream>

enum class HostChildren { Waited, Ignored, ReapedByAHandler };

const char* nameOf(HostChildren children);
inline void PrintTo(HostChildren children, std::ostream* out)
{
    *out << nameOf(children);
}

class ScopedHostChildSignals {
public:
    explicit ScopedHostChildSignals(HostChildren children);
    ~ScopedHostChildSignals();
    ScopedHostChildSignals(const ScopedHostChildSignals&) = delete;
    ScopedHostChildSignals& operator=(const ScopedHostChildSignals&) = delete;

    // The action now, to check that nothing changed it.
    static struct sigaction current();
    // How many children the handler has reaped since the process started.
    static int reapedByTheHandler();

private:
    struct sigaction previous {};
};

// Whether two actions are the same handler with the same flags.
bool sameAction(const struct sigaction& a, const struct sigaction& b);
