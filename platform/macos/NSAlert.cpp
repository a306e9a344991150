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
        if (answer.status != kProgramCouldNotStart)
            return NSAlertFirstButtonReturn;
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
