// The test programs' own start-up step: nothing, as in the VST build. Their
// control views report presses on host parameters, as in the AAX build, so
// that the tests see the report.
#include "KLVBuildMouseDownReport.h"
#include "KLVModuleInit.h"

void moduleInitBuildSteps() {}

bool buildReportsParameterMouseDown()
{
    return true;
}
