/*
 * Runs a dialog through the first program that starts: runDialogProgram looks up the thread's
 * dialog parent, has the caller build arguments for each program tried, and returns an answer that
 * dialogFailure can put into words.
 */
#include "DialogProgram.h"

#include "DialogParent.h"
#include "RunProgram.h"

namespace {

constexpr DialogProgram kInTurn[] = {DialogProgram::Zenity, DialogProgram::Kdialog};

}  // namespace

const char* dialogProgramName(DialogProgram program)
{
    return program == DialogProgram::Kdialog ? "kdialog" : "zenity";
}

void addAttachment(std::vector<std::string>& arguments, DialogProgram program, uint32_t attachTo)
{
    if (!attachTo)
        return;
    // For window 42 kdialog gets two arguments, --attach and 42, while zenity gets --modal and
    // --attach=42.
    if (program == DialogProgram::Kdialog) {
        arguments.push_back("--attach");
        arguments.push_back(std::to_string(attachTo));
    } else {
        arguments.push_back("--modal");
        arguments.push_back("--attach=" + std::to_string(attachTo));
    }
}

DialogAnswer runDialogProgram(const DialogArguments& arguments)
{
    DialogParent* parent = currentDialogParent();
    if (parent)
        parent->dialogWillRun();
    const uint32_t window = parent ? parent->topLevelWindow() : 0;
    WhileProgramRuns adopt;
    if (window)
        adopt = [parent, window](pid_t program) { parent->adoptWindowsOf(program, window); };
    DialogAnswer answer;
    for (DialogProgram program : kInTurn) {
        answer.program = program;
        answer.status = runProgram(arguments(program, window), answer.output, adopt);
        // Only a program that could not start hands over to the next; any other status ends the
        // loop, so a dismissed dialog is not shown again. When neither starts, the answer names
        // kdialog, the last one tried.
        if (answer.status != kProgramCouldNotStart)
            break;
    }
    return answer;
}

std::string dialogFailure(const DialogAnswer& answer)
{
    std::string failure = std::string(dialogProgramName(answer.program)) + " ended with status " +
                          std::to_string(answer.status);
    if (!answer.output.lastErrorLine.empty())
        failure += " (" + answer.output.lastErrorLine + ")";
    return failure;
}
