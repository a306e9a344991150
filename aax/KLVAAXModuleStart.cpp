// The AAX build's part of the module start-up: the parameter tables are
// filled once, when the bundle is loaded, before the host calls its entry
// point. Beside it, what else of the shared code differs in this build: the
// text on the editor's rear panel, and the host's hearing of every press on
// a parameter's control.
#include "KLVAAXParameterTables.h"
#include "KLVBuildCredit.h"
#include "KLVBuildMouseDownReport.h"
#include "KLVModuleInit.h"

void moduleInitBuildSteps()
{
    fillAAXParameterTables();
}

const char* buildCreditText()
{
    return "AAX Native by Avid Technology";
}

bool buildReportsParameterMouseDown()
{
    return true;
}
