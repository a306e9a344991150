/*
 * Collects the options of a file dialog into one request, runs the dialog and keeps the path it
 * yields. The setters only fill the request, so they matter only before runModal, which hands it
 * to the installed runner or, with none installed, to the desktop's selection. A chosen path is
 * kept only if it passes isUsablePath, and the getters then read it back.
 */
#include "CNewFileSelector.h"

#include "DesktopFileSelection.h"

#include <cstdio>
#include <utility>

namespace VSTGUI {

namespace {

FileSelectorRunner& installedRunner()
{
    // Built on first call, so a runner can be installed even during static initialization.
    static FileSelectorRunner runner;
    return runner;
}

std::string textOrEmpty(const char* text)
{
    // Constructing a std::string from a null pointer is undefined, hence the test.
    return text ? text : "";
}

// A path that the editor can take whole: not empty, within its buffers, on
// one line.
bool isUsablePath(const std::string& path)
{
    if (path.empty())
        return false;
    if (path.size() > kMaxSelectedPathLength) {
        std::fprintf(stderr, "file selector: the chosen path is longer than %zu bytes; nothing is chosen\n",
                     kMaxSelectedPathLength);
        return false;
    }
    // The explicit length 2 puts the zero byte into the search set; a plain literal would end
    // before it.
    if (path.find_first_of(std::string("\n\0", 2)) != std::string::npos) {
        std::fprintf(stderr, "file selector: the chosen path holds a line break; nothing is chosen\n");
        return false;
    }
    return true;
}

}  // namespace

CFileExtension::CFileExtension(const char* description, const char* extension)
    : description(textOrEmpty(description)), extension(textOrEmpty(extension))
{
}

void setFileSelectorRunner(FileSelectorRunner runner)
{
    installedRunner() = std::move(runner);
}

CNewFileSelector::CNewFileSelector(CFrame* parent, Style style)
{
    request.save = style == kSelectSaveFile;
    request.frame = parent;
}

CNewFileSelector* CNewFileSelector::create(CFrame* parent, Style style)
{
    return new CNewFileSelector(parent, style);
}

void CNewFileSelector::setTitle(const char* title)
{
    request.title = textOrEmpty(title);
}

void CNewFileSelector::setInitialDirectory(const char* path)
{
    request.initialDirectory = textOrEmpty(path);
}

void CNewFileSelector::setDefaultSaveName(const char* name)
{
    request.defaultSaveName = textOrEmpty(name);
}

void CNewFileSelector::addFileExtension(const CFileExtension& extension)
{
    request.extensions.push_back(extension);
}

// Ignored: runModal stores at most one path.
void CNewFileSelector::setAllowMultiFileSelection(bool) {}

bool CNewFileSelector::runModal()
{
    // Drops the previous result first, so a cancelled second run reports nothing chosen.
    selectedFiles.clear();
    // A copy: the dialog may install another runner while it is open.
    const FileSelectorRunner runner = installedRunner();
    const std::optional<std::string> chosen = runner ? runner(request) : runDesktopFileSelection(request);
    if (chosen && isUsablePath(*chosen))
        selectedFiles.push_back(*chosen);
    return !selectedFiles.empty();
}

uint32_t CNewFileSelector::getNumSelectedFiles() const
{
    return uint32_t(selectedFiles.size());
}

const char* CNewFileSelector::getSelectedFile(uint32_t index) const
{
    // The pointer lasts until the next runModal clears the list.
    return index < selectedFiles.size() ? selectedFiles[index].c_str() : nullptr;
}

}  // namespace VSTGUI
