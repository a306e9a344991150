/*
 * Swaps the process's SIGCHLD action for one scope and puts the former one back.
 */
#include "HostChildSignals.h"

#include <atomic>
#include <cerrno>
#include <sys/wait.h>

namespace {

// Never reset, so a test has to compare the count before and after its step.
std::atomic<int> reaped{0};

void reapEveryChild(int)
{
    // The last waitpid may set errno to ECHILD, which the interrupted code would otherwise see.
    const int saved = errno;
    // Several children that end close together may raise a single signal, hence the loop; it stops
    // at 0 (others still run) or -1 (none left).
    while (waitpid(-1, nullptr, WNOHANG) > 0)
        reaped.fetch_add(1, std::memory_order_relaxed);
    errno = saved;
}

}  // namespace

const char* nameOf(HostChildren children)
{
    switch (children) {
    case HostChildren::Ignored:
        return "SigchldIgnored";
    case HostChildren::ReapedByAHandler:
        return "ChildrenReapedByAHandler";
    default:
        return "ChildrenWaitedFor";
    }
}

ScopedHostChildSignals::ScopedHostChildSignals(HostChildren children)
{
    sigaction(SIGCHLD, nullptr, &previous);
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    if (children == HostChildren::Ignored) {
        action.sa_handler = SIG_IGN;
    } else if (children == HostChildren::ReapedByAHandler) {
        action.sa_handler = reapEveryChild;
        action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    } else {
        // Nothing is installed, and the destructor writes back the action read above.
        return;
    }
    sigaction(SIGCHLD, &action, nullptr);
}

ScopedHostChildSignals::~ScopedHostChildSignals()
{
    sigaction(SIGCHLD, &previous, nullptr);
}

struct sigaction ScopedHostChildSignals::current()
{
    struct sigaction now {};
    sigaction(SIGCHLD, nullptr, &now);
    return now;
}

int ScopedHostChildSignals::reapedByTheHandler()
{
    return reaped.load(std::memory_order_relaxed);
}

bool sameAction(const struct sigaction& a, const struct sigaction& b)
{
    return a.sa_handler == b.sa_handler && a.sa_flags == b.sa_flags;
}
