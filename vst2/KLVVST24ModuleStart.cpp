// The VST build's part of the module start-up: it has no tables of its own
// to fill. Beside it, the build's one text on the editor's rear panel.
#include "KLVBuildCredit.h"
#include "KLVModuleInit.h"

void moduleInitBuildSteps() {}

const char* buildCreditText()
{
    return "VST PlugIn Technology by Steinberg";
}
