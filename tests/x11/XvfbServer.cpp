/*
 * Runs one Xvfb for the whole test process and points DISPLAY at it, so that later default
 * connections reach it. start() looks for the program, forks, and reads from a pipe the display
 * number the server picked. While `server` holds a process id, further calls return at once;
 * stop() ends the process at exit.
 */
#include "XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace XvfbServer {

namespace {

pid_t server = 0;
std::string display;

bool onPath(const char* program)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        // Without a further colon, find() gives npos and min() cuts it to the length.
        // "/usr/bin:/bin" ends pieces at 8 and 13; start then becomes 14 and the loop stops.
        const size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

void stop()
{
    if (server > 0) {
        kill(server, SIGTERM);
        // Reaps the child, so no zombie stays behind.
        waitpid(server, nullptr, 0);
        server = 0;
    }
}

}  // namespace

bool start(std::string& why)
{
    if (server > 0)
        return true;
    if (!onPath("Xvfb")) {
        why = "Xvfb is not installed";
        return false;
    }
    int channel[2];
    if (pipe(channel) != 0) {
        why = "no pipe for Xvfb's display number";
        return false;
    }
    const pid_t child = fork();
    if (child == 0) {
        // The server goes with the test process, however that ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(channel[0]);
        const std::string fd = std::to_string(channel[1]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        // Reached only if exec fails; _exit skips the exit handlers inherited from the test
        // process.
        _exit(127);
    }
    // With the parent's write end closed, a dying server ends the read below at once instead of
    // after the timeout.
    close(channel[1]);
    if (child < 0) {
        close(channel[0]);
        why = "cannot start Xvfb";
        return false;
    }
    server = child;
    std::string number;
    pollfd reader{channel[0], POLLIN, 0};
    char c = 0;
    // The newline ends the number: "7\n" becomes display ":7". The 20 seconds apply to each byte.
    while (poll(&reader, 1, 20000) > 0 && read(channel[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(channel[0]);
    if (number.empty()) {
        stop();
        why = "Xvfb gave no display";
        return false;
    }
    display = ":" + number;
    setenv("DISPLAY", display.c_str(), 1);
    std::atexit(stop);
    return true;
}

}  // namespace XvfbServer
