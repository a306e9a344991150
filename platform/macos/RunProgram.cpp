#include "RunProgram.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The argument vector as exec takes it, pointing into `arguments`.
std::vector<char*> argumentVector(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

bool isHostLibrarySetting(const char* entry)
{
    for (const char* name : {"LD_LIBRARY_PATH=", "LD_PRELOAD="}) {
        if (std::strncmp(entry, name, std::strlen(name)) == 0)
            return true;
    }
    return false;
}

// This process's environment as exec takes it, without the host's library
// settings; it points into `environ`, which stays as it is.
std::vector<char*> childEnvironment()
{
    std::vector<char*> envp;
    for (char** entry = environ; entry && *entry; ++entry) {
        if (!isHostLibrarySetting(*entry))
            envp.push_back(*entry);
    }
    envp.push_back(nullptr);
    return envp;
}

// Starts the program; with `actions` its standard output goes where they say.
bool spawnProgram(const std::vector<std::string>& arguments, const posix_spawn_file_actions_t* actions, pid_t& child)
{
    if (arguments.empty())
        return false;
    std::vector<char*> argv = argumentVector(arguments);
    std::vector<char*> envp = childEnvironment();
    return posix_spawnp(&child, argv[0], actions, nullptr, argv.data(), envp.data()) == 0;
}

int waitForProgram(pid_t child)
{
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return kProgramCouldNotStart;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

// Reads until the program closes its end; while nothing arrives,
// `whileRunning` is called at its interval.
void readAll(int fd, std::string& into, pid_t child, const WhileProgramRuns& whileRunning)
{
    char buffer[4096];
    for (;;) {
        if (whileRunning) {
            pollfd reader{fd, POLLIN, 0};
            const int ready = poll(&reader, 1, kWhileRunningInterval);
            if (ready == 0 || (ready < 0 && errno == EINTR)) {
                if (ready == 0)
                    whileRunning(child);
                continue;
            }
        }
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return;
        const std::size_t room = kMaxCapturedOutput - into.size();
        into.append(buffer, std::min(room, std::size_t(got)));
    }
}

}  // namespace

int runProgram(const std::vector<std::string>& arguments)
{
    pid_t child = 0;
    if (!spawnProgram(arguments, nullptr, child))
        return kProgramCouldNotStart;
    return waitForProgram(child);
}

int runProgram(const std::vector<std::string>& arguments, std::string& standardOutput)
{
    return runProgram(arguments, standardOutput, {});
}

int runProgram(const std::vector<std::string>& arguments, std::string& standardOutput,
               const WhileProgramRuns& whileRunning)
{
    standardOutput.clear();
    // Both ends close on exec: another program started meanwhile on another
    // thread must not hold the pipe open.
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return kProgramCouldNotStart;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    pid_t child = 0;
    const bool started = spawnProgram(arguments, &actions, child);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (started)
        readAll(pipeEnds[0], standardOutput, child, whileRunning);
    close(pipeEnds[0]);
    return started ? waitForProgram(child) : kProgramCouldNotStart;
}

int startProgram(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return kProgramCouldNotStart;
    // Made before the fork: in the child of a threaded process nothing may
    // allocate.
    std::vector<char*> argv = argumentVector(arguments);
    std::vector<char*> envp = childEnvironment();
    const pid_t middle = fork();
    if (middle < 0)
        return kProgramCouldNotStart;
    if (middle == 0) {
        // The program's parent ends at once, so the program passes to the
        // system's init, which reaps it; the spawn's answer says whether it
        // could start.
        pid_t program = 0;
        const bool started = posix_spawnp(&program, argv[0], nullptr, nullptr, argv.data(), envp.data()) == 0;
        _exit(started ? 0 : kProgramCouldNotStart);
    }
    return waitForProgram(middle) == 0 ? 0 : kProgramCouldNotStart;
}

bool haveDesktopDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* display = std::getenv(name);
        if (display && *display)
            return true;
    }
    return false;
}
