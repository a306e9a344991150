// An AAX build loaded into this process: the shared object and its one
// entry point. Every object made from it must be gone before it closes.
#pragma once

#include "AAX_ICollection.h"

#include <memory>
#include <string>

class AAXPlugInLibrary {
public:
    // Null with a message in `error` when the file cannot be loaded or does
    // not export GetEffectDescriptions.
    static std::unique_ptr<AAXPlugInLibrary> open(const std::string& path, std::string& error);
    ~AAXPlugInLibrary();
    AAXPlugInLibrary(const AAXPlugInLibrary&) = delete;
    AAXPlugInLibrary& operator=(const AAXPlugInLibrary&) = delete;

    decltype(&GetEffectDescriptions) getEffectDescriptions() const { return describe; }
    // Looks up any other exported symbol (to check that there is none).
    void* findSymbol(const char* name) const;

private:
    AAXPlugInLibrary(void* handle, decltype(&GetEffectDescriptions) describe) : handle(handle), describe(describe) {}

    void* handle;
    decltype(&GetEffectDescriptions) describe;
};
