// The desktop's dialog programs: zenity, and kdialog where zenity cannot be
// started (desktops of the KDE family often lack it). Either runs with an
// argument vector and the caller waits for its answer: the dialogs are modal.
#pragma once

#include "RunProgram.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class DialogProgram { Zenity, Kdialog };

const char* dialogProgramName(DialogProgram program);

// The program's name and arguments for one dialog. `attachTo` is the X
// window that the dialog belongs to and is modal for; 0 for none.
using DialogArguments = std::function<std::vector<std::string>(DialogProgram program, uint32_t attachTo)>;

// What ties a dialog to the window `attachTo` (none for 0): zenity's
// "--modal --attach=ID"; kdialog's "--attach ID", whose attached dialogs are
// modal for the window by themselves.
void addAttachment(std::vector<std::string>& arguments, DialogProgram program, uint32_t attachTo);

struct DialogAnswer {
    // The program's (kProgramStatusUnknown when the host took it), or
    // kProgramCouldNotStart when neither could be started.
    int status = kProgramCouldNotStart;
    DialogProgram program = DialogProgram::Zenity;  // the last one tried
    ProgramOutput output;
};

// Runs the dialog, attached to the window that the dialogs of this thread
// belong to now (DialogParent.h), if any; that window hides its hints first.
// kdialog is tried only when zenity could not be started: once a program
// has run, its answer stands.
DialogAnswer runDialogProgram(const DialogArguments& arguments);

// What the plug-in's own message adds about a program's failure: its name,
// its status, and the last line it wrote to its standard error.
std::string dialogFailure(const DialogAnswer& answer);
