/*
 * Makes a uniquely named temporary folder, points XDG_CONFIG_HOME at it and deletes the folder
 * with its contents on destruction.
 */
#include "ScopedConfigHome.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {

std::string makeTemporaryFolder()
{
    // mkdtemp() replaces the X's in place, so it needs a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "klv-config-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}

}  // namespace

ScopedConfigHome::ScopedConfigHome() : folder(makeTemporaryFolder()), variable("XDG_CONFIG_HOME", folder) {}

ScopedConfigHome::~ScopedConfigHome()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
