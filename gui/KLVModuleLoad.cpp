// Runs moduleInit when the deliverable that contains this file is loaded.
// Each deliverable links it (the klv_gui_module_load objects) and defines
// moduleInitBuildSteps. Hosts unload and load the deliverable again: the
// libraries it draws with stay loaded from the first load on.
#include "KLVEngineModule.h"
#include "KLVModuleInit.h"

namespace {

[[gnu::constructor]] void loadModule()
{
    keepDrawingLibrariesLoaded();
    moduleInit();
}

}  // namespace
