// The test programs' own start-up step: nothing, as in the VST build.
#include "KLVModuleInit.h"

void moduleInitBuildSteps() {}
