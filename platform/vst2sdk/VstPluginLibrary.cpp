/*
 * Loads a plug-in's shared object, looks up its entry point and hands both to an object whose
 * destructor unloads it.
 */
#include "VstPluginLibrary.h"

#include <dlfcn.h>

std::unique_ptr<VstPluginLibrary> VstPluginLibrary::open(const std::string& path, std::string& error)
{
    // Local symbols: two plug-ins with the same inner names must not meet.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        error = reason ? reason : "cannot open " + path;
        return nullptr;
    }
    void* symbol = dlsym(handle, "VSTPluginMain");
    if (!symbol)
        symbol = dlsym(handle, "main");
    if (!symbol) {
        error = path + " has neither VSTPluginMain nor main";
        // No VstPluginLibrary owns the handle yet, so no destructor would unload it; this path has
        // to close it itself.
        dlclose(handle);
        return nullptr;
    }
    return std::unique_ptr<VstPluginLibrary>(new VstPluginLibrary(handle, reinterpret_cast<Entry>(symbol)));
}

VstPluginLibrary::~VstPluginLibrary()
{
    dlclose(handle);
}
