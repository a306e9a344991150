// The desktop's file dialog: zenity's file selection, or kdialog's where
// zenity cannot be started, run with an argument vector (never through a
// shell), so that no folder or file name can change what runs. Run from an
// editor in a host's window, it belongs to the host's top-level window and is
// modal for it.
#pragma once

#include "CNewFileSelector.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace VSTGUI {

// The program and its arguments. The initial folder (the user's home folder
// when it is empty) and, for saving, the proposed name travel as one path;
// saving asks before it overwrites (kdialog does so by itself); each
// extension is a file filter. `attachTo` is the X window the dialog belongs
// to, 0 for none.
std::vector<std::string> zenityFileSelectionArguments(const FileSelectorRequest& request, uint32_t attachTo = 0);
std::vector<std::string> kdialogFileSelectionArguments(const FileSelectorRequest& request, uint32_t attachTo = 0);

// The path the dialog reported (both programs answer alike): its output
// without the line break that ends it, when it exited with 0, or when its
// status is unknown and it wrote one. Any other status (1 is a cancel)
// chooses nothing.
std::optional<std::string> dialogChosenPath(int exitStatus, const std::string& output);

// Without a display, or when neither program can run, nothing is chosen and
// standard error says why.
std::optional<std::string> runDesktopFileSelection(const FileSelectorRequest& request);

}  // namespace VSTGUI
