// Points XDG_CONFIG_HOME at a fresh temporary folder for the life of a test,
// so that preferences written by the test never touch the user's own.
#pragma once

#include "ScopedEnvironment.h"

#include <string>

class ScopedConfigHome {
public:
    const std::string& path() const { return folder.path(); }

private:
    ScopedTemporaryFolder folder{"klv-config"};
    ScopedEnvironmentVariable variable{"XDG_CONFIG_HOME", folder.path().c_str()};
};
