// The entry point that hosts look up after they open the plug-in's shared
// object; "main" is the same function under the name older hosts use.
#include "KLVVST24EffectWrapper.h"

extern "C" {

__attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback host)
{
    // A host that does not answer the version question is not one to run in.
    if (!host || host(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0)
        return nullptr;
    return (new KLVVST24EffectWrapper(host))->getAeffect();
}

AEffect* legacyEntryPoint(audioMasterCallback host) __asm__("main")
    __attribute__((alias("VSTPluginMain"), visibility("default")));
}
