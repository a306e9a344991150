// The system's "open" command: a document or address handed to the user's
// preferred application (xdg-open here), one argument, no shell. Like the
// command it stands for it does not wait for the application, which may run
// for as long as the user keeps it open.
#pragma once

#include <functional>
#include <string>

// 0 when the opener was started; 1, with nothing started, for a path (a
// target beginning with "/") that names no file; 127 when the opener could
// not be started.
int systemOpen(const std::string& target);

// Tests put a recorder in the command's place; an empty function restores it.
using SystemOpenRunner = std::function<int(const std::string& target)>;
void setSystemOpenRunner(SystemOpenRunner runner);
