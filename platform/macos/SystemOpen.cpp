#include "SystemOpen.h"

#include "RunProgram.h"

#include <mutex>

namespace {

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
    return runProgram({"xdg-open", target});
}
