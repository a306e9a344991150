// The host's window that the dialogs shown now belong to. The desktop names
// it while it hands the user's input to an editor in a host's window: the
// editor's file dialogs and alerts run from there, modally, on the same
// thread, and are attached to it, so that the window manager keeps them above
// the host (whose window does not repaint while they are open).
#pragma once

#include <sys/types.h>

#include <cstdint>

class DialogParent {
public:
    // Before each dialog program starts: nothing of the editor's that floats
    // (a hint) may stay above the dialog, and nothing runs that would bring
    // it back before the dialog has ended.
    virtual void dialogWillRun() = 0;
    // The host's top-level window (an X window id); 0 when there is none.
    virtual uint32_t topLevelWindow() = 0;
    // Called again and again while a dialog program runs: its windows that
    // belong to no window are made to belong to `topLevel`, for a program
    // that does not honour what it was told to attach to.
    virtual void adoptWindowsOf(pid_t program, uint32_t topLevel) = 0;

protected:
    ~DialogParent() = default;
};

// Names `parent` for the dialogs that this thread runs until the scope ends;
// scopes nest. A dialog run on another thread, or outside every scope,
// belongs to no window; while one thread has a parent named, a scope opened
// on another names nothing.
class ScopedDialogParent {
public:
    explicit ScopedDialogParent(DialogParent* parent);
    ~ScopedDialogParent();
    ScopedDialogParent(const ScopedDialogParent&) = delete;
    ScopedDialogParent& operator=(const ScopedDialogParent&) = delete;

private:
    DialogParent* previous = nullptr;
    bool naming = false;
};

// The parent named on this thread now; null when none is.
DialogParent* currentDialogParent();
