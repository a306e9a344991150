// Test helpers that change the process's surroundings for the life of one
// test and put them back afterwards: an environment variable, and a fresh
// temporary folder that is removed with everything in it.
#pragma once

#include <optional>
#include <string>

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
