// An application-modal alert. With a display it shows through the desktop's
// dialog program (DialogProgram.h), attached to the host's window when it is
// run from an editor in one; without a display, or without a program that
// can start, its texts go to standard error.
#pragma once

#include <functional>
#include <string>
#include <vector>

enum NSAlertStyle { NSAlertStyleWarning = 0, NSAlertStyleInformational = 1, NSAlertStyleCritical = 2 };

inline constexpr long NSAlertFirstButtonReturn = 1000;

class NSAlert {
public:
    void setMessageText(const std::string& text) { message = text; }
    void setInformativeText(const std::string& text) { informative = text; }
    void addButtonWithTitle(const std::string& title) { buttons.push_back(title); }
    void setAlertStyle(NSAlertStyle style) { alertStyle = style; }

    const std::string& messageText() const { return message; }
    const std::string& informativeText() const { return informative; }
    const std::vector<std::string>& buttonTitles() const { return buttons; }
    NSAlertStyle style() const { return alertStyle; }

    // Shows the alert and waits until it is dismissed.
    long runModal();

private:
    std::string message;
    std::string informative;
    std::vector<std::string> buttons;
    NSAlertStyle alertStyle = NSAlertStyleWarning;
};

// The alert that every failure of the plug-in shows: the warning style, one
// "OK" button, run modally.
void runWarningAlert(const std::string& message, const std::string& informative);

// Tests put a recorder in the alert's place, so that no window opens; an
// empty function restores it.
using NSAlertPresenter = std::function<void(const NSAlert& alert)>;
void setAlertPresenter(NSAlertPresenter presenter);
