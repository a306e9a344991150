// The host side of loading a VST 2.4 plug-in: opens its shared object the way
// Linux hosts do and finds its entry point (VSTPluginMain, else main).
#pragma once

#include "AEffect.h"

#include <memory>
#include <string>

class VstPluginLibrary {
public:
    // The opened library, or null with the reason in `error`.
    static std::unique_ptr<VstPluginLibrary> open(const std::string& path, std::string& error);
    ~VstPluginLibrary();  // closes the library: every effect of it must be closed first
    VstPluginLibrary(const VstPluginLibrary&) = delete;
    VstPluginLibrary& operator=(const VstPluginLibrary&) = delete;

    // A new effect from the entry point, or null when the plug-in refuses.
    AEffect* createEffect(audioMasterCallback host) const { return entry(host); }

private:
    using Entry = AEffect* (*)(audioMasterCallback);
    VstPluginLibrary(void* handle, Entry entry) : handle(handle), entry(entry) {}

    void* handle;
    Entry entry;
};
