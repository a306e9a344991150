#include "ScopedKeyboardLayout.h"

#include "RunProgram.h"

#include <cstdlib>
#include <vector>

LayoutChange setKeyboardLayout(const std::string& layout, const std::string& option)
{
    const char* display = std::getenv("DISPLAY");
    // An empty -option clears the options the server had.
    std::vector<std::string> arguments = {"setxkbmap", "-display", display ? display : "", "-layout", layout,
                                          "-option", ""};
    if (!option.empty())
        arguments.insert(arguments.end(), {"-option", option});
    const int status = runProgram(arguments);
    if (status == kProgramCouldNotStart)
        return LayoutChange::NoSetxkbmap;
    return status == 0 ? LayoutChange::Done : LayoutChange::Failed;
}
