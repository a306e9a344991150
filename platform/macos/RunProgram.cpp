#include "RunProgram.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kCouldNotStart = 127;

// The argument vector as exec takes it, pointing into `arguments`.
std::vector<char*> argumentVector(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// Starts the program; with `actions` its standard output goes where they say.
bool spawnProgram(const std::vector<std::string>& arguments, const posix_spawn_file_actions_t* actions, pid_t& child)
{
    if (arguments.empty())
        return false;
    std::vector<char*> argv = argumentVector(arguments);
    return posix_spawnp(&child, argv[0], actions, nullptr, argv.data(), environ) == 0;
}

int waitForProgram(pid_t child)
{
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return kCouldNotStart;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

void readAll(int fd, std::string& into)
{
    char buffer[4096];
    for (;;) {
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
        return kCouldNotStart;
    return waitForProgram(child);
}

int runProgram(const std::vector<std::string>& arguments, std::string& standardOutput)
{
    standardOutput.clear();
    // Both ends close on exec: another program started meanwhile on another
    // thread must not hold the pipe open.
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return kCouldNotStart;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    pid_t child = 0;
    const bool started = spawnProgram(arguments, &actions, child);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (started)
        readAll(pipeEnds[0], standardOutput);
    close(pipeEnds[0]);
    return started ? waitForProgram(child) : kCouldNotStart;
}

int startProgram(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return kCouldNotStart;
    // Made before the fork: in the child of a threaded process nothing may
    // allocate.
    std::vector<char*> argv = argumentVector(arguments);
    const pid_t middle = fork();
    if (middle < 0)
        return kCouldNotStart;
    if (middle == 0) {
        // The program's parent ends at once, so the program passes to the
        // system's init, which reaps it; the spawn's answer says whether it
        // could start.
        pid_t program = 0;
        _exit(posix_spawnp(&program, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? 0 : kCouldNotStart);
    }
    return waitForProgram(middle) == 0 ? 0 : kCouldNotStart;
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
