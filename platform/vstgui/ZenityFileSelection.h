// The desktop's file dialog: zenity's file selection, run with an argument
// vector (never through a shell), so that no folder or file name can change
// what runs.
#pragma once

#include "CNewFileSelector.h"

#include <optional>
#include <string>
#include <vector>

namespace VSTGUI {

// The program and its arguments. The initial folder (the user's home folder
// when it is empty) and, for saving, the proposed name travel as one
// --filename argument; saving asks before it overwrites; each extension is a
// file filter.
std::vector<std::string> zenityFileSelectionArguments(const FileSelectorRequest& request);

// The path zenity reported: its output without the line break that ends it,
// when it exited with 0. Any other status (1 is a cancel) chooses nothing.
std::optional<std::string> zenityChosenPath(int exitStatus, const std::string& output);

// Without a display, or when zenity cannot run, nothing is chosen and
// standard error says why.
std::optional<std::string> runZenityFileSelection(const FileSelectorRequest& request);

}  // namespace VSTGUI
