// The toolkit's file selector: a modal dialog in which the user chooses one
// existing file to open or one name to save under. Exactly one file or none
// comes back, and only a path that fits the editor's path buffers: a longer
// one, or one that holds a line break, is refused, never cut.
//
// The dialog itself is a replaceable hook. Until another is installed the
// desktop's runs (zenity or kdialog, see DesktopFileSelection.h); tests
// install a script that answers a path or a cancel.
#pragma once

#include "CBaseObject.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace VSTGUI {

class CFrame;

// A kind of file the open dialog offers: "KLV Bank" with "klb".
class CFileExtension {
public:
    // The extension without its dot; null texts are empty.
    CFileExtension(const char* description, const char* extension);

    const std::string& getDescription() const { return description; }
    const std::string& getExtension() const { return extension; }

private:
    std::string description;
    std::string extension;
};

// What the dialog is asked to show.
struct FileSelectorRequest {
    bool save = false;  // a name to save under, else an existing file
    std::string title;
    std::string initialDirectory;  // empty: the user's home folder
    std::string defaultSaveName;
    std::vector<CFileExtension> extensions;
    CFrame* frame = nullptr;  // the window the dialog belongs to; may be null
};

// The longest path handed back, in bytes before its terminating zero: the
// editor copies a chosen path with its zero into buffers of 1024 bytes.
inline constexpr std::size_t kMaxSelectedPathLength = 1023;

class CNewFileSelector : public CBaseObject {
public:
    enum Style { kSelectFile, kSelectSaveFile };

    // Count 1, released with forget.
    static CNewFileSelector* create(CFrame* parent = nullptr, Style style = kSelectFile);

    // Null texts are empty.
    void setTitle(const char* title);
    void setInitialDirectory(const char* path);
    void setDefaultSaveName(const char* name);
    void addFileExtension(const CFileExtension& extension);
    // Accepted for the toolkit's sake: one file at most is ever chosen.
    void setAllowMultiFileSelection(bool state);

    // Shows the dialog and waits for the user; true when a file was chosen.
    // Each run forgets the choice of the one before.
    bool runModal();
    uint32_t getNumSelectedFiles() const;
    // Null past the last file.
    const char* getSelectedFile(uint32_t index) const;

private:
    CNewFileSelector(CFrame* parent, Style style);

    FileSelectorRequest request;
    std::vector<std::string> selectedFiles;
};

// The dialog: the chosen path, or nothing for a cancel.
using FileSelectorRunner = std::function<std::optional<std::string>(const FileSelectorRequest& request)>;
// An empty function restores the desktop's dialog.
void setFileSelectorRunner(FileSelectorRunner runner);

}  // namespace VSTGUI
