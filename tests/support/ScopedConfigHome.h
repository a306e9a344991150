// Points XDG_CONFIG_HOME at a fresh temporary folder for the life of a test,
// so that preferences written by the test never touch the user's own.
#pragma once

#include "ScopedEnvironmentVariable.h"

#include <string>

class ScopedConfigHome {
public:
    ScopedConfigHome();
    ~ScopedConfigHome();
    ScopedConfigHome(const ScopedConfigHome&) = delete;
    ScopedConfigHome& operator=(const ScopedConfigHome&) = delete;

    const std::string& path() const { return folder; }

private:
    std::string folder;
    ScopedEnvironmentVariable variable;
};
