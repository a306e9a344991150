// The AAX build's part of the module start-up: the parameter tables are
// filled once, when the bundle is loaded, before the host calls its entry
// point.
#include "KLVAAXParameterTables.h"
#include "KLVModuleInit.h"

void moduleInitBuildSteps()
{
    fillAAXParameterTables();
}
