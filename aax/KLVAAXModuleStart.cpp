// The AAX build's part of the module start-up: the parameter tables are
// filled once, when the bundle is loaded, before the host calls its entry
// point. Beside it, the build's one text on the editor's rear panel.
#include "KLVAAXParameterTables.h"
#include "KLVBuildCredit.h"
#include "KLVModuleInit.h"

void moduleInitBuildSteps()
{
    fillAAXParameterTables();
}

const char* buildCreditText()
{
    return "AAX Native by Avid Technology";
}
