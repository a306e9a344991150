/*
 * Writes an executable shell script that plays the dialog program, and reads back the arguments it
 * logged.
 */
#include "FakeDialogProgram.h"

#include "WaitForFile.h"

#include <filesystem>
#include <fstream>

void writeFakeDialogProgram(const std::string& folder, const std::string& name)
{
    const std::filesystem::path script = std::filesystem::path(folder) / name;
    // The temporary stream closes at the end of this statement, so the script is complete before
    // it becomes executable.
    std::ofstream(script) << "#!/bin/sh\n"
                             "for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done > \"$FAKE_DIALOG_LOG\"\n"
                             "if [ -n \"$FAKE_DIALOG_SECONDS\" ]; then sleep \"$FAKE_DIALOG_SECONDS\"; fi\n"
                             "printf '%b' \"$FAKE_DIALOG_WARNINGS\" >&2\n"
                             "printf '%b' \"$FAKE_DIALOG_ANSWER\"\n"
                             "exit \"$FAKE_DIALOG_STATUS\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
}

std::vector<std::string> fakeDialogArguments(const std::string& log)
{
    // An argument that itself contains a line break takes up several entries.
    return readLines(log);
}
