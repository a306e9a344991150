#include "KLVEngineModule.h"
#include "TypeRegistryLibraries.h"

void keepDrawingLibrariesLoaded()
{
    VSTGUI::keepTypeRegistryLibrariesLoaded();
}
