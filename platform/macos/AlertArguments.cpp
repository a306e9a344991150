/*
 * Builds zenity and kdialog command lines for an alert, program name first, both drawing the box
 * from kindOf, the text from alertText and the window options from addAttachment.
 */
#include "AlertArguments.h"

#include "DialogProgram.h"

namespace {

// The box each program shows for a style; kdialog's with a warning sign is
// its "sorry".
struct AlertKind {
    const char* zenity;
    const char* kdialog;
};

AlertKind kindOf(NSAlertStyle style)
{
    switch (style) {
    case NSAlertStyleInformational:
        return {"--info", "--msgbox"};
    case NSAlertStyleCritical:
        return {"--error", "--error"};
    // Warnings and any style not listed above get the warning box.
    default:
        return {"--warning", "--sorry"};
    }
}

}  // namespace

std::string alertText(const NSAlert& alert)
{
    std::string text = alert.messageText();
    if (!alert.informativeText().empty())
        text += "\n\n" + alert.informativeText();
    return text;
}

std::vector<std::string> zenityAlertArguments(const NSAlert& alert, uint32_t attachTo)
{
    // Without --no-markup zenity would read the text as Pango markup, and a message holding & or <
    // might not show as written.
    std::vector<std::string> arguments = {"zenity", kindOf(alert.style()).zenity, "--no-markup", "--no-wrap",
                                          "--text=" + alertText(alert)};
    if (!alert.buttonTitles().empty())
        arguments.push_back("--ok-label=" + alert.buttonTitles().front());
    addAttachment(arguments, DialogProgram::Zenity, attachTo);
    return arguments;
}

std::vector<std::string> kdialogAlertArguments(const NSAlert& alert, uint32_t attachTo)
{
    std::vector<std::string> arguments = {"kdialog"};
    addAttachment(arguments, DialogProgram::Kdialog, attachTo);
    if (!alert.buttonTitles().empty()) {
        arguments.push_back("--ok-label");
        arguments.push_back(alert.buttonTitles().front());
    }
    // kdialog takes the text as the value of the box option, so these two stay adjacent and in
    // this order.
    arguments.push_back(kindOf(alert.style()).kdialog);
    arguments.push_back(alertText(alert));
    return arguments;
}
