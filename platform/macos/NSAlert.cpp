#include "NSAlert.h"

#include "AlertArguments.h"
#include "DialogProgram.h"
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
    if (haveDesktopDisplay()) {
        const DialogAnswer answer = runDialogProgram([this](DialogProgram program, uint32_t attachTo) {
            return program == DialogProgram::Kdialog ? kdialogAlertArguments(*this, attachTo)
                                                     : zenityAlertArguments(*this, attachTo);
        });
        // 0 is the button, 1 a dismissal.
        if (answer.status == 0 || answer.status == 1 || answer.status == kProgramStatusUnknown)
            return NSAlertFirstButtonReturn;
        if (answer.status != kProgramCouldNotStart) {
            std::fprintf(stderr, "%s\n(the alert could not be shown: %s)\n", alertText(*this).c_str(),
                         dialogFailure(answer).c_str());
            return NSAlertFirstButtonReturn;
        }
    }
    std::fprintf(stderr, "%s\n", alertText(*this).c_str());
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
