#include "NSAlert.h"

#include "RunProgram.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex presenterMutex;
NSAlertPresenter replacement;

}  // namespace

void setAlertPresenter(NSAlertPresenter presenter)
{
    std::lock_guard<std::mutex> lock(presenterMutex);
    replacement = std::move(presenter);
}

long NSAlert::runModal()
{
    NSAlertPresenter presenter;
    {
        std::lock_guard<std::mutex> lock(presenterMutex);
        presenter = replacement;
    }
    if (presenter) {
        presenter(*this);
        return NSAlertFirstButtonReturn;
    }
    std::string text = message;
    if (!informative.empty())
        text += "\n\n" + informative;
    if (haveDesktopDisplay()) {
        const char* kind = alertStyle == NSAlertStyleInformational ? "--info"
                           : alertStyle == NSAlertStyleCritical    ? "--error"
                                                                   : "--warning";
        std::vector<std::string> arguments = {"zenity", kind, "--no-markup", "--no-wrap", "--text=" + text};
        if (!buttons.empty())
            arguments.push_back("--ok-label=" + buttons.front());
        if (runProgram(arguments) != 127)
            return NSAlertFirstButtonReturn;
    }
    std::fprintf(stderr, "%s\n", text.c_str());
    return NSAlertFirstButtonReturn;
}

void runWarningAlert(const std::string& message, const std::string& informative)
{
    NSAlert alert;
    alert.setMessageText(message);
    alert.setInformativeText(informative);
    alert.addButtonWithTitle("OK");
    alert.setAlertStyle(NSAlertStyleWarning);
    alert.runModal();
}
