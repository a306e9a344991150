#include "SystemOpen.h"

#include "RunProgram.h"

#include <mutex>
#include <sys/stat.h>

namespace {

constexpr int kNoSuchFile = 1;

std::mutex runnerMutex;
SystemOpenRunner replacement;

}  // namespace

void setSystemOpenRunner(SystemOpenRunner runner)
{
    std::lock_guard<std::mutex> lock(runnerMutex);
    replacement = std::move(runner);
}

int systemOpen(const std::string& target)
{
    SystemOpenRunner runner;
    {
        std::lock_guard<std::mutex> lock(runnerMutex);
        runner = replacement;
    }
    if (runner)
        return runner(target);
    // Whether a file is there is known only here: the opener is not waited for.
    struct stat file;
    if (target.starts_with('/') && stat(target.c_str(), &file) != 0)
        return kNoSuchFile;
    return startProgram({"xdg-open", target});
}
