#include "RegularFile.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileResult systemFailure(int error)
{
    return {FileResult::Failure::System, error};
}

constexpr FileResult kNotRegularFile{FileResult::Failure::NotRegularFile, 0};

// Opens an existing regular file for reading without waiting. The path is
// looked at before it is opened, since opening some devices already acts on
// them; the descriptor is looked at again, in case something else has taken
// the path's place meanwhile. It stays non-blocking: a file of the kernel's
// that only looks regular then answers at once instead of waiting for data.
int openRegularFile(const std::string& path, FileResult& result)
{
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        result = systemFailure(errno);
        return -1;
    }
    if (!S_ISREG(status.st_mode)) {
        result = kNotRegularFile;
        return -1;
    }
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        result = systemFailure(errno);
        return -1;
    }
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        result = kNotRegularFile;
        close(descriptor);
        return -1;
    }
    return descriptor;
}

template <typename Contents>
FileResult readWhole(const std::string& path, std::size_t limit, Contents& contents)
{
    contents.clear();
    FileResult result;
    const int descriptor = openRegularFile(path, result);
    if (descriptor < 0)
        return result;
    char chunk[16384];
    for (;;) {
        const ssize_t got = read(descriptor, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            result = systemFailure(errno);
            break;
        }
        if (got == 0)
            break;
        if (std::size_t(got) > limit - contents.size()) {
            result = {FileResult::Failure::TooLarge, 0};
            break;
        }
        contents.insert(contents.end(), chunk, chunk + got);
    }
    close(descriptor);
    if (!result.ok())
        contents.clear();
    return result;
}

FileResult writeAll(int descriptor, const void* bytes, std::size_t size)
{
    const char* next = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t written = write(descriptor, next, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return systemFailure(errno);
        // Nothing taken and no error: the disk has no room.
        if (written == 0)
            return systemFailure(ENOSPC);
        next += written;
        size -= std::size_t(written);
    }
    return {};
}

}  // namespace

std::string FileResult::reason() const
{
    switch (failure) {
    case Failure::None:
        return {};
    case Failure::System:
        return std::strerror(systemError);
    case Failure::NotRegularFile:
        return "Not a regular file";
    case Failure::TooLarge:
        return "Too large for a file of this kind";
    }
    return {};
}

FileResult readRegularFile(const std::string& path, std::size_t limit, std::string& contents)
{
    return readWhole(path, limit, contents);
}

FileResult readRegularFile(const std::string& path, std::size_t limit, std::vector<uint8_t>& contents)
{
    return readWhole(path, limit, contents);
}

FileResult replaceRegularFile(const std::string& path, const void* bytes, std::size_t size)
{
    // A FIFO, a device or a folder stays what it is. Nothing there, or a
    // link that leads nowhere, makes a new file.
    struct stat status;
    if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        return kNotRegularFile;

    // A name no other writer of this process or another one picks.
    static std::atomic<unsigned> counter{0};
    const std::string temporary =
        path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter.fetch_add(1));
    const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return systemFailure(errno);
    FileResult result = writeAll(descriptor, bytes, size);
    if (result.ok() && fsync(descriptor) != 0)
        result = systemFailure(errno);
    if (close(descriptor) != 0 && result.ok())
        result = systemFailure(errno);
    if (result.ok() && std::rename(temporary.c_str(), path.c_str()) != 0)
        result = systemFailure(errno);
    if (!result.ok())
        unlink(temporary.c_str());
    return result;
}
