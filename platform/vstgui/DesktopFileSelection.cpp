/*
 * Turns a file selector request into a command line for zenity or kdialog, runs the dialog and
 * turns its answer into a path or nothing. Both argument builders share one rule for the starting
 * path, but each puts it into its own program's syntax. The run passes on a callback that builds
 * the arguments once the program and the window to attach to are known. The exit status and the
 * standard output then decide together whether a path was chosen.
 */
#include "DesktopFileSelection.h"

#include "DialogProgram.h"
#include "RunProgram.h"

#include <cstdio>
#include <cstdlib>

namespace VSTGUI {

namespace {

// Only 0 is tested when a path is accepted. The cancel status serves to keep an ordinary cancel
// out of the error messages.
constexpr int kChosen = 0;
constexpr int kCancelled = 1;

// Falls back to HOME, and to an empty text when that is unset, so callers must cope with an empty
// folder.
std::string startFolder(const std::string& folder)
{
    if (!folder.empty())
        return folder;
    const char* home = std::getenv("HOME");
    return home ? home : "";
}

// The dialog opens the folder of this path and, when saving, proposes its name.
std::string initialFilename(const FileSelectorRequest& request)
{
    std::string path = startFolder(request.initialDirectory);
    // The slash keeps folder and name apart: "/home/u" with "a.klb" gives "/home/u/a.klb". A
    // folder that already ends in one, such as "/", gets no second, and an empty path stays empty
    // so that it does not turn into the root.
    if (!path.empty() && path.back() != '/')
        path += '/';
    if (request.save)
        path += request.defaultSaveName;
    return path;
}

}  // namespace

std::vector<std::string> zenityFileSelectionArguments(const FileSelectorRequest& request, uint32_t attachTo)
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
        // With a description the argument reads "--file-filter=KLV Bank | *.klb", without one
        // "--file-filter=*.klb".
        std::string filter = "--file-filter=";
        if (!extension.getDescription().empty())
            filter += extension.getDescription() + " | ";
        arguments.push_back(filter + "*." + extension.getExtension());
    }
    addAttachment(arguments, DialogProgram::Zenity, attachTo);
    return arguments;
}

std::vector<std::string> kdialogFileSelectionArguments(const FileSelectorRequest& request, uint32_t attachTo)
{
    std::vector<std::string> arguments = {"kdialog"};
    addAttachment(arguments, DialogProgram::Kdialog, attachTo);
    if (!request.title.empty()) {
        arguments.push_back("--title");
        arguments.push_back(request.title);
    }
    arguments.push_back(request.save ? "--getsavefilename" : "--getopenfilename");
    // The place comes before the filter, so it is always given: without a
    // folder or a home, the working folder, as zenity opens then.
    const std::string filename = initialFilename(request);
    arguments.push_back(filename.empty() ? "." : filename);
    // One filter a line: "KLV Bank (*.klb)".
    std::string filters;
    for (const CFileExtension& extension : request.extensions) {
        if (!filters.empty())
            filters += '\n';
        const std::string pattern = "*." + extension.getExtension();
        filters += extension.getDescription().empty() ? pattern : extension.getDescription() + " (" + pattern + ")";
    }
    if (!filters.empty())
        arguments.push_back(filters);
    return arguments;
}

std::optional<std::string> dialogChosenPath(int exitStatus, const std::string& output)
{
    // Without a status, a dialog that wrote nothing was cancelled.
    if (exitStatus != kChosen && (exitStatus != kProgramStatusUnknown || output.empty()))
        return std::nullopt;
    // Only one line break is taken off, so "/tmp/a.klb\n" gives "/tmp/a.klb", while a file name
    // that itself ends in a break keeps its own.
    std::string path = output;
    if (!path.empty() && path.back() == '\n')
        path.pop_back();
    return path;
}

std::optional<std::string> runDesktopFileSelection(const FileSelectorRequest& request)
{
    if (!haveDesktopDisplay()) {
        std::fprintf(stderr, "file selector: no display to show the dialog on; nothing is chosen\n");
        return std::nullopt;
    }
    const DialogAnswer answer = runDialogProgram([&request](DialogProgram program, uint32_t attachTo) {
        return program == DialogProgram::Kdialog ? kdialogFileSelectionArguments(request, attachTo)
                                                 : zenityFileSelectionArguments(request, attachTo);
    });
    // A cancel is silent. So is an unknown status, because its output may still hold a path and
    // "nothing is chosen" could then be untrue.
    if (answer.status == kProgramCouldNotStart)
        std::fprintf(stderr, "file selector: zenity could not be started, nor kdialog (is either installed?); "
                             "nothing is chosen\n");
    else if (answer.status != kChosen && answer.status != kCancelled && answer.status != kProgramStatusUnknown)
        std::fprintf(stderr, "file selector: %s; nothing is chosen\n", dialogFailure(answer).c_str());
    return dialogChosenPath(answer.status, answer.output.standard);
}

}  // namespace VSTGUI
