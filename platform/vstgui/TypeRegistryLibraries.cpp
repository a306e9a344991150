#include "TypeRegistryLibraries.h"

#include <dlfcn.h>

namespace VSTGUI {

void keepTypeRegistryLibrariesLoaded()
{
    // Every library the toolkit brings that calls g_type_register_* or
    // interns static strings (g_intern_static_string,
    // g_quark_from_static_string). By their sonames, so only the copies
    // already loaded are found; one that is not loaded is left alone.
    static constexpr const char* kLibraries[] = {
        "libglib-2.0.so.0",  "libgobject-2.0.so.0",  "libgmodule-2.0.so.0",    "libgio-2.0.so.0",
        "libpango-1.0.so.0", "libpangoft2-1.0.so.0", "libpangocairo-1.0.so.0",
    };
    for (const char* library : kLibraries) {
        // The flag stays with the library; the reference taken here goes.
        if (void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE))
            dlclose(handle);
    }
}

}  // namespace VSTGUI
