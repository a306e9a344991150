// The VST build's part of the module start-up: it has no tables of its own
// to fill. Beside it, what else of the shared code differs in this build:
// the text on the editor's rear panel, and no report of a press on a
// parameter's control (the host hears of a knob through its values).
#include "KLVBuildCredit.h"
#include "KLVBuildMouseDownReport.h"
#include "KLVModuleInit.h"

void moduleInitBuildSteps() {}

const char* buildCreditText()
{
    return "VST PlugIn Technology by Steinberg";
}

bool buildReportsParameterMouseDown()
{
    return false;
}
