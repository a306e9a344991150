/*
 * Moves whole byte buffers between memory and disk through stdio, with a false return as the only
 * report of failure. Reading and writing share no state in memory.
 */
#include "KLVFileIO.h"

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

bool readFileBytes(const std::string& path, std::size_t limit, std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    // The full limit is allocated before reading. With a limit of 100, a 150-byte file yields its
    // first 100 bytes and true.
    bytes.resize(limit);
    const std::size_t read = std::fread(bytes.data(), 1, limit, file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    bytes.resize(read);
    return !failed;
}

bool writeFileAtomically(const std::string& path, const uint8_t* bytes, std::size_t size)
{
    // A name no other writer of this process or another one picks.
    static std::atomic<unsigned> counter{0};
    const std::string temporary =
        path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter.fetch_add(1));
    const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return false;
    FILE* file = fdopen(descriptor, "wb");
    if (!file) {
        close(descriptor);
        unlink(temporary.c_str());
        return false;
    }
    bool written = std::fwrite(bytes, 1, size, file) == size;
    // The call stands left of && so that it runs even after a failure; fflush must empty the stdio
    // buffer before fsync can reach those bytes.
    written = std::fflush(file) == 0 && written;
    written = fsync(fileno(file)) == 0 && written;
    written = std::fclose(file) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}
