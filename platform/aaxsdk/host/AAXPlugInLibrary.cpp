/*
 * Loads a shared object, resolves its entry point and holds the handle until destruction, after
 * which the pointers it gave out must not be used.
 */
#include "AAXPlugInLibrary.h"

#include <dlfcn.h>

std::unique_ptr<AAXPlugInLibrary> AAXPlugInLibrary::open(const std::string& path, std::string& error)
{
    // Local binding: the bundle's copy of our layer stays its own.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // Reading the message also clears it, so dlerror is called once and its result kept.
        const char* message = dlerror();
        error = message ? message : "cannot load " + path;
        return nullptr;
    }
    auto describe = reinterpret_cast<decltype(&GetEffectDescriptions)>(dlsym(handle, "GetEffectDescriptions"));
    if (!describe) {
        error = path + " does not export GetEffectDescriptions";
        // No object owns the handle yet, so this path closes it itself.
        dlclose(handle);
        return nullptr;
    }
    return std::unique_ptr<AAXPlugInLibrary>(new AAXPlugInLibrary(handle, describe));
}

AAXPlugInLibrary::~AAXPlugInLibrary() { dlclose(handle); }

void* AAXPlugInLibrary::findSymbol(const char* name) const { return dlsym(handle, name); }
