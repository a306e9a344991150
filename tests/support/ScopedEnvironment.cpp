/*
 * Constructors change the environment or make a folder and destructors undo it, so objects for the
 * same variable must end in reverse order.
 */
#include "ScopedEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <utility>

ScopedEnvironmentVariable::ScopedEnvironmentVariable(std::string name, const char* value) : name(std::move(name))
{
    // Copied at once, since setenv() may invalidate the pointer from getenv().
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
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    folder = pattern;
}

ScopedTemporaryFolder::~ScopedTemporaryFolder()
{
    // With an error_code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
