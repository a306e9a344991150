// The system's "open" command: a document or address handed to the user's
// preferred application (xdg-open here), one argument, no shell.
#pragma once

#include <functional>
#include <string>

// The command's exit status: 0 when the target was opened.
int systemOpen(const std::string& target);

// Tests put a recorder in the command's place; an empty function restores it.
using SystemOpenRunner = std::function<int(const std::string& target)>;
void setSystemOpenRunner(SystemOpenRunner runner);
