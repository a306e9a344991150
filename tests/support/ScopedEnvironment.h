// Test helpers that change the process's surroundings for the life of one
// test and put them back afterwards: an environment variable, a fresh
// temporary folder that is removed with everything in it, and a limit on the
// size of the files the process writes.
#pragma once

#include <csignal>
#include <cstddef>
#include <optional>
#include <string>
#include <sys/resource.h>

class ScopedEnvironmentVariable {
public:
    // A null value unsets the variable.
    ScopedEnvironmentVariable(std::string name, const char* value);
    ~ScopedEnvironmentVariable();
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    std::string name;
    std::optional<std::string> previous;
};

class ScopedTemporaryFolder {
public:
    // Throws when the folder cannot be made.
    explicit ScopedTemporaryFolder(const char* prefix = "klv-test");
    ~ScopedTemporaryFolder();
    ScopedTemporaryFolder(const ScopedTemporaryFolder&) = delete;
    ScopedTemporaryFolder& operator=(const ScopedTemporaryFolder&) = delete;

    const std::string& path() const { return folder; }

private:
    std::string folder;
};

// Writes that would make a file larger than `bytes` fail (EFBIG), as on a
// disk that fills up part way: the process is not stopped by the signal that
// such a write raises.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(std::size_t bytes);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    rlimit previousLimit{};
    struct sigaction previousAction{};
};
