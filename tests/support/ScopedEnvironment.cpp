/*
 * Each constructor records the state it changes, and its destructor restores that state or removes
 * what was made.
 */
#include "ScopedEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <utility>

ScopedEnvironmentVariable::ScopedEnvironmentVariable(std::string name, const char* value) : name(std::move(name))
{
    // Copied into a string, because setenv may invalidate the pointer from getenv.
    if (const char* old = std::getenv(this->name.c_str()))
        previous = old;
    if (value)
        setenv(this->name.c_str(), value, 1);
    else
        unsetenv(this->name.c_str());
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable()
{
    if (previous)
        setenv(name.c_str(), previous->c_str(), 1);
    else
        unsetenv(name.c_str());
}

ScopedTemporaryFolder::ScopedTemporaryFolder(const char* prefix)
{
    // mkdtemp replaces the six X's in place, so pattern then holds the real name.
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    folder = pattern;
}

ScopedTemporaryFolder::~ScopedTemporaryFolder()
{
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

ScopedFileSizeLimit::ScopedFileSizeLimit(std::size_t bytes)
{
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    // Ignored before the limit drops; the destructor undoes both in reverse order.
    sigaction(SIGXFSZ, &ignore, &previousAction);
    getrlimit(RLIMIT_FSIZE, &previousLimit);
    rlimit limit = previousLimit;
    // Only the soft limit changes, so it can be raised again without privileges.
    limit.rlim_cur = rlim_t(bytes);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw std::runtime_error("cannot limit the size of files");
}

ScopedFileSizeLimit::~ScopedFileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &previousLimit);
    sigaction(SIGXFSZ, &previousAction, nullptr);
}
