/*
 * Remembers a variable's state, applies another and restores the first on destruction; an absent
 * value means unset in both directions.
 */
#include "ScopedEnvironmentVariable.h"

#include <cstdlib>

namespace {

void setVariable(const std::string& name, const std::optional<std::string>& value)
{
    if (value)
        setenv(name.c_str(), value->c_str(), 1);
    else
        unsetenv(name.c_str());
}

}  // namespace

ScopedEnvironmentVariable::ScopedEnvironmentVariable(std::string name, const std::optional<std::string>& value)
    : name(std::move(name))
{
    // A variable set to an empty string is remembered as set, not as absent.
    if (const char* old = std::getenv(this->name.c_str()))
        previous = old;
    setVariable(this->name, value);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable()
{
    setVariable(name, previous);
}
