// The VST build's part of the module start-up: it has no tables of its own
// to fill.
#include "KLVModuleInit.h"

void moduleInitBuildSteps() {}
