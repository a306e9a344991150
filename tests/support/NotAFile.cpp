/*
 * Puts a FIFO or a folder at a path and checks later, without opening it, that it is still there.
 */
#include "NotAFile.h"

#include <filesystem>
#include <sys/stat.h>
#include <system_error>

bool makeInPlaceOfFile(const std::string& path, NotAFile kind)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (error)
        return false;
    if (kind == NotAFile::Fifo)
        return mkfifo(path.c_str(), 0600) == 0;
    // False for a folder that already exists, just as mkfifo fails on an existing path.
    return std::filesystem::create_directory(path, error);
}

bool liesAt(const std::string& path, NotAFile kind)
{
    std::error_code error;
    // Links are not followed, so a link to a folder does not count as one.
    const auto status = std::filesystem::symlink_status(path, error);
    return kind == NotAFile::Fifo ? std::filesystem::is_fifo(status) : std::filesystem::is_directory(status);
}

const char* nameOf(NotAFile kind)
{
    return kind == NotAFile::Fifo ? "a FIFO" : "a folder";
}
