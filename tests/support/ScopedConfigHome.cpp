#include "ScopedConfigHome.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

ScopedConfigHome::ScopedConfigHome()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "klv-config-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    folder = pattern;
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
        previous = old;
        hadPrevious = true;
    }
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
}

ScopedConfigHome::~ScopedConfigHome()
{
    if (hadPrevious)
        setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
