// Runs moduleInit when the deliverable that contains this file is loaded.
// Each deliverable links it (the klv_gui_module_load objects) and defines
// moduleInitBuildSteps.
#include "KLVModuleInit.h"

namespace {

[[gnu::constructor]] void loadModule()
{
    moduleInit();
}

}  // namespace
