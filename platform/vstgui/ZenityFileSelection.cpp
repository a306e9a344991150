/*
 * Shows a file dialog by running zenity as a separate program and reading the chosen path from its
 * output. The request is first turned into an argument vector, the program is run, and its exit
 * status alone decides whether the output counts as a choice. A cancel is silent, while a missing
 * display or an unexpected status is reported on standard error.
 */
#include "ZenityFileSelection.h"

#include "RunProgram.h"

#include <cstdio>
#include <cstdlib>

namespace VSTGUI {

namespace {

constexpr int kZenityChosen = 0;
constexpr int kZenityCancelled = 1;
constexpr int kCouldNotStart = 127;

std::string startFolder(const std::string& folder)
{
    if (!folder.empty())
        return folder;
    const char* home = std::getenv("HOME");
    return home ? home : "";
}

// zenity opens the folder of this path and, when saving, proposes its name.
std::string initialFilename(const FileSelectorRequest& request)
{
    std::string path = startFolder(request.initialDirectory);
    // The slash marks the path as a folder and separates it from the name added below. An empty
    // path stays empty, since a slash alone would point to the root folder.
    if (!path.empty() && path.back() != '/')
        path += '/';
    if (request.save)
        path += request.defaultSaveName;
    return path;
}

}  // namespace

std::vector<std::string> zenityFileSelectionArguments(const FileSelectorRequest& request)
{
    std::vector<std::string> arguments = {"zenity", "--file-selection"};
    if (request.save) {
        arguments.push_back("--save");
        arguments.push_back("--confirm-overwrite");
    }
    if (!request.title.empty())
        arguments.push_back("--title=" + request.title);
    const std::string filename = initialFilename(request);
    if (!filename.empty())
        arguments.push_back("--filename=" + filename);
    for (const CFileExtension& extension : request.extensions) {
        std::string filter = "--file-filter=";
        if (!extension.getDescription().empty())
            filter += extension.getDescription() + " | ";
        // Zenity takes the text before the bar as the filter's label: description "Text" and
        // extension "txt" give "--file-filter=Text | *.txt". Without a description the pattern
        // stands alone.
        arguments.push_back(filter + "*." + extension.getExtension());
    }
    return arguments;
}

std::optional<std::string> zenityChosenPath(int exitStatus, const std::string& output)
{
    if (exitStatus != kZenityChosen)
        return std::nullopt;
    std::string path = output;
    // Only the one line break that zenity adds is removed, so a file name that itself ends in one
    // keeps it.
    if (!path.empty() && path.back() == '\n')
        path.pop_back();
    return path;
}

std::optional<std::string> runZenityFileSelection(const FileSelectorRequest& request)
{
    if (!haveDesktopDisplay()) {
        std::fprintf(stderr, "file selector: no display to show the dialog on; nothing is chosen\n");
        return std::nullopt;
    }
    std::string output;
    const int status = runProgram(zenityFileSelectionArguments(request), output);
    if (status == kCouldNotStart)
        std::fprintf(stderr, "file selector: zenity could not be started (is it installed?); nothing is chosen\n");
    else if (status != kZenityChosen && status != kZenityCancelled)
        std::fprintf(stderr, "file selector: zenity ended with status %d; nothing is chosen\n", status);
    return zenityChosenPath(status, output);
}

}  // namespace VSTGUI
