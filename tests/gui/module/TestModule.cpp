// A deliverable of the tests' own: the module's start-up, as every bundle
// has it, with a build step that counts its runs.
#include "KLVModuleInit.h"

int gTestModuleBuildSteps = 0;

void moduleInitBuildSteps()
{
    ++gTestModuleBuildSteps;
}
