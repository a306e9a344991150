// The built plug-in, opened the way a Linux host opens it, with one instance
// created through its entry point and driven only through the ABI.
#pragma once

#include "RecordingHost.h"
#include "ScopedConfigHome.h"
#include "VstPluginLibrary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class PluginFixture : public testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        library = VstPluginLibrary::open(KLV_PLUGIN_PATH, error);
        ASSERT_TRUE(library) << error;
        instance = createInstance(host);
        ASSERT_TRUE(instance);
    }
    void TearDown() override
    {
        instance.reset();
        library.reset();
    }

    std::unique_ptr<PluginInstance> createInstance(RecordingHost& owner)
    {
        AEffect* effect = owner.create([&](audioMasterCallback callback) { return library->createEffect(callback); });
        return effect ? std::make_unique<PluginInstance>(effect) : nullptr;
    }

    ScopedConfigHome configHome;  // the instances' preferences stay out of the user's
    std::unique_ptr<VstPluginLibrary> library;
    RecordingHost host;
    std::unique_ptr<PluginInstance> instance;
};
