// A dialog program of the test's own (zenity, kdialog), put in a folder that
// the test puts first on its PATH. It writes its arguments, one a line, to
// the file $FAKE_DIALOG_LOG, waits $FAKE_DIALOG_SECONDS when that is set,
// writes $FAKE_DIALOG_WARNINGS to its standard error and prints
// $FAKE_DIALOG_ANSWER (both with backslash escapes as printf's %b takes
// them), and exits with $FAKE_DIALOG_STATUS.
#pragma once

#include <string>
#include <vector>

void writeFakeDialogProgram(const std::string& folder, const std::string& name);

// The arguments the program received, one a line, as the log holds them.
std::vector<std::string> fakeDialogArguments(const std::string& log);
