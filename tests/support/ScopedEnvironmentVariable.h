// Sets or removes one environment variable for the life of a test and puts
// back what was there before.
#pragma once

#include <optional>
#include <string>

class ScopedEnvironmentVariable {
public:
    // A value of nothing removes the variable.
    ScopedEnvironmentVariable(std::string name, const std::optional<std::string>& value);
    ~ScopedEnvironmentVariable();
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    std::string name;
    std::optional<std::string> previous;
};
