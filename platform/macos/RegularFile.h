// Whole files in and out: the preset and bank files and the preferences.
//
// What lies at a path in the user's folders may be anything: a FIFO, a
// socket, a device or a folder as well as a file. None of them may keep the
// host waiting (a FIFO's open waits for a writer, its read for data), so
// only regular files are read, and only a regular file, or nothing, is
// replaced. Symbolic links are followed for the check: a link to a regular
// file is read through, but replacing it puts the new file in the link's
// place.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// How reading or writing a file came out.
struct FileResult {
    enum class Failure { None, System, NotRegularFile, TooLarge };
    Failure failure = Failure::None;
    int systemError = 0;  // errno, for Failure::System

    bool ok() const { return failure == Failure::None; }
    // No file or folder at the path.
    bool missing() const { return failure == Failure::System && systemError == ENOENT; }
    // Why not, for the user: the system's text of the error, or ours.
    std::string reason() const;
};

// The whole file, when it is a regular file of at most `limit` bytes; a
// larger one is refused, never read in part.
FileResult readRegularFile(const std::string& path, std::size_t limit, std::string& contents);
FileResult readRegularFile(const std::string& path, std::size_t limit, std::vector<uint8_t>& contents);

// Writes a temporary file beside `path` and renames it over it, so that a
// failed write leaves the old file as it was and no one reads half a file.
// Refused when something other than a regular file lies at `path`; on any
// failure the temporary file is removed.
FileResult replaceRegularFile(const std::string& path, const void* bytes, std::size_t size);
