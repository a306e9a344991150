#include "RunProgram.h"

#include "ProgramEnd.h"
#include "Utf8.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// What is read of a pipe once its program has ended, at the most: what the
// program wrote is there already, and a process it left behind that goes on
// writing must not keep us.
constexpr std::size_t kMaxReadAfterTheEnd = 1024 * 1024;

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

// A pipe whose ends close on exec, so that a program started meanwhile on
// another thread does not hold it open. Our end never blocks.
struct Pipe {
    int readEnd = -1, writeEnd = -1;

    bool open()
    {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            return false;
        readEnd = ends[0], writeEnd = ends[1];
        fcntl(readEnd, F_SETFL, fcntl(readEnd, F_GETFL) | O_NONBLOCK);
        return true;
    }
    void closeWriteEnd()
    {
        if (writeEnd >= 0)
            close(writeEnd);
        writeEnd = -1;
    }
    void closeReadEnd()
    {
        if (readEnd >= 0)
            close(readEnd);
        readEnd = -1;
    }
    ~Pipe() { closeWriteEnd(), closeReadEnd(); }
};

// The last line of what a program writes to its standard error.
class LastLine {
public:
    void take(const char* bytes, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i) {
            if (bytes[i] == '\n')
                endLine();
            else if (bytes[i] != '\r' && current.size() < kMaxErrorLine)
                current += bytes[i];
        }
    }
    std::string line()
    {
        endLine();
        return Utf8::printable(last);
    }

private:
    void endLine()
    {
        if (!current.empty())
            last.swap(current);
        current.clear();
    }

    std::string current, last;
};

// What arrives from the program's standard output and standard error.
class OutputCollector {
public:
    OutputCollector(Pipe& standard, Pipe& error, ProgramOutput& into) : pipes{&standard, &error}, into(into) {}

    // The descriptors still open, for a poll.
    int addTo(pollfd* fds) const
    {
        int count = 0;
        for (const Pipe* pipe : pipes) {
            if (pipe->readEnd >= 0)
                fds[count++] = pollfd{pipe->readEnd, POLLIN, 0};
        }
        return count;
    }
    // Reads what is there now, at most `limit` bytes a pipe; a pipe that the
    // program and all that it started have closed is closed.
    void readWhatIsThere(std::size_t limit)
    {
        for (int which = 0; which < 2; ++which) {
            Pipe& pipe = *pipes[which];
            for (std::size_t got = 0; pipe.readEnd >= 0 && got < limit;) {
                char buffer[4096];
                const ssize_t count = read(pipe.readEnd, buffer, sizeof buffer);
                if (count < 0 && errno == EINTR)
                    continue;
                if (count < 0 && errno == EAGAIN)
                    break;
                if (count <= 0) {
                    pipe.closeReadEnd();
                    break;
                }
                got += std::size_t(count);
                take(which, buffer, std::size_t(count));
            }
        }
    }
    void finish() { into.lastErrorLine = errorLine.line(); }

private:
    void take(int which, const char* bytes, std::size_t count)
    {
        if (which == 1) {
            errorLine.take(bytes, count);
            return;
        }
        const std::size_t room = kMaxCapturedOutput - into.standard.size();
        into.standard.append(bytes, std::min(room, count));
    }

    Pipe* pipes[2];
    ProgramOutput& into;
    LastLine errorLine;
};

// Reads the program's output until the program ends; meanwhile
// `whileRunning` is called at its interval, at which the end is also looked
// for where no descriptor tells of it.
void collectUntilTheEnd(pid_t child, OutputCollector& output, const WhileProgramRuns& whileRunning)
{
    const ProgramEnd end(child);
    const auto interval = std::chrono::milliseconds(kWhileRunningInterval);
    auto nextCall = Clock::now() + interval;
    for (;;) {
        pollfd fds[3];
        int count = output.addTo(fds);
        if (end.descriptor() >= 0)
            fds[count++] = pollfd{end.descriptor(), POLLIN, 0};
        int timeout = -1;
        if (whileRunning || end.descriptor() < 0) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(nextCall - Clock::now());
            timeout = int(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, kWhileRunningInterval));
        }
        if (poll(fds, nfds_t(count), timeout) < 0 && errno != EINTR) {
            // Nothing more can be read: the program's writes fail rather
            // than block, and its end is waited for.
            output.readWhatIsThere(kMaxReadAfterTheEnd);
            break;
        }
        output.readWhatIsThere(kMaxCapturedOutput);
        if (end.hasEnded()) {
            output.readWhatIsThere(kMaxReadAfterTheEnd);
            break;
        }
        if (Clock::now() >= nextCall) {
            if (whileRunning)
                whileRunning(child);
            nextCall = Clock::now() + interval;
        }
    }
    output.finish();
}

}  // namespace

int runProgram(const std::vector<std::string>& arguments)
{
    pid_t child = 0;
    if (!spawnProgram(arguments, nullptr, child))
        return kProgramCouldNotStart;
    return reapProgram(child);
}

int runProgram(const std::vector<std::string>& arguments, ProgramOutput& output, const WhileProgramRuns& whileRunning)
{
    output = {};
    Pipe standard, error;
    if (!standard.open() || !error.open())
        return kProgramCouldNotStart;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, standard.writeEnd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, error.writeEnd, STDERR_FILENO);
    pid_t child = 0;
    const bool started = spawnProgram(arguments, &actions, child);
    posix_spawn_file_actions_destroy(&actions);
    standard.closeWriteEnd();
    error.closeWriteEnd();
    if (!started)
        return kProgramCouldNotStart;
    OutputCollector collector(standard, error, output);
    collectUntilTheEnd(child, collector, whileRunning);
    // Closed before the wait: a process the program left behind that writes
    // to them from now on is told that nobody reads.
    standard.closeReadEnd();
    error.closeReadEnd();
    return reapProgram(child);
}

int startProgram(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return kProgramCouldNotStart;
    // Made before the fork: in the child of a threaded process nothing may
    // allocate.
    std::vector<char*> argv = argumentVector(arguments);
    std::vector<char*> envp = childEnvironment();
    // The spawn's answer comes back through a pipe: the middle process's exit
    // status may go to a host that reaps every child.
    Pipe answer;
    if (!answer.open())
        return kProgramCouldNotStart;
    const pid_t middle = fork();
    if (middle < 0)
        return kProgramCouldNotStart;
    if (middle == 0) {
        // The program's parent ends at once, so the program passes to the
        // system's init, which reaps it.
        pid_t program = 0;
        const char started = posix_spawnp(&program, argv[0], nullptr, nullptr, argv.data(), envp.data()) == 0;
        const ssize_t written = write(answer.writeEnd, &started, 1);
        _exit(written == 1 ? 0 : kProgramCouldNotStart);
    }
    answer.closeWriteEnd();
    // The middle process writes its one byte, or ends without it.
    char started = 0;
    ssize_t got = 0;
    do {
        pollfd reader{answer.readEnd, POLLIN, 0};
        poll(&reader, 1, -1);
        got = read(answer.readEnd, &started, 1);
    } while (got < 0 && (errno == EINTR || errno == EAGAIN));
    reapProgram(middle);
    return got == 1 && started ? 0 : kProgramCouldNotStart;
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
