// The user's hand at the dialogs that a plug-in shows while the host's GUI
// thread waits inside it: a thread with a connection of its own to the test's
// X server. For each step it waits for the next dialog window of another
// program, notes which window that dialog belongs to, types the step's text
// into it and Return, and waits for it to go. A dialog that does not go when
// answered is ended, so that the host's thread is never left waiting.
#pragma once

#include <xcb/xcb.h>

#include <sys/types.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

struct SeenDialog {
    bool appeared = false;
    xcb_window_t transientFor = XCB_NONE;  // its WM_TRANSIENT_FOR
    bool modal = false;                    // _NET_WM_STATE_MODAL set
    bool answered = false;                 // went away once answered
};

class DialogHand {
public:
    // Each step's text replaces what the dialog's entry holds (empty: the
    // dialog is only answered with Return).
    explicit DialogHand(std::vector<std::string> steps);
    // Waits for the hand, as finish does.
    ~DialogHand();
    DialogHand(const DialogHand&) = delete;
    DialogHand& operator=(const DialogHand&) = delete;

    // Every step has been taken, or the hand gave up.
    bool finished() const { return done; }
    // Waits until it has finished.
    const std::vector<SeenDialog>& finish();

private:
    void run();
    bool takeStep(xcb_connection_t* connection, const std::string& text, SeenDialog& seen);

    std::vector<std::string> steps;
    std::vector<SeenDialog> seen;
    std::vector<pid_t> programs;  // whose dialogs were taken, in order
    std::atomic<bool> done = false;
    std::thread hand;
};
