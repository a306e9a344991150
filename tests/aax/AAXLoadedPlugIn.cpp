/*
 * Loads the plug-in library and records its effect description on first use, in function-local
 * statics that later calls share. A failed load, or an effect count other than one, prints the
 * reason and aborts the whole test program. Instances are made anew on each call from that one
 * effect.
 */
#include "AAXLoadedPlugIn.h"

#include "AAXRecordingCollection.h"

#include <gtest/gtest.h>

#include <cstdlib>

AAXPlugInLibrary& aaxLibrary()
{
    static const std::unique_ptr<AAXPlugInLibrary> library = [] {
        std::string error;
        auto loaded = AAXPlugInLibrary::open(KLV_AAX_PLUGIN_PATH, error);
        if (!loaded) {
            std::fprintf(stderr, "cannot load the AAX build: %s\n", error.c_str());
            std::abort();
        }
        return loaded;
    }();
    return *library;
}

const AAXRecordedEffect& aaxEffect()
{
    // Calling aaxLibrary() here loads the library first, so a caller may start with either
    // function.
    static const AAXRecordedDescription description = recordDescription(aaxLibrary().getEffectDescriptions());
    if (description.effects.size() != 1) {
        std::fprintf(stderr, "the AAX build describes %zu effects\n", description.effects.size());
        std::abort();
    }
    return description.effects.front();
}

std::unique_ptr<AAXHostInstance> makeAAXInstance(int configuration)
{
    std::string error;
    auto instance = AAXHostInstance::create(aaxEffect(), configuration, error);
    EXPECT_TRUE(instance) << error;
    return instance;
}
