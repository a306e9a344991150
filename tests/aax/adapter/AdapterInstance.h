// An instance of the adapter linked into the test, run by the AAX host
// model, with the master controller and the processor in reach.
#pragma once

#include "AAXHostInstance.h"
#include "AAXRecordingCollection.h"
#include "KLVAAXParameterTables.h"
#include "KLVPresetManager.h"
#include "KLV_AAX_ControllerWrapper.h"
#include "KLV_AAX_EditorWrapper.h"
#include "KLV_TsRn_0x010900_AAX_Parameters_Wrapper.h"
#include "ScopedConfigHome.h"

#include <gtest/gtest.h>

#include <vector>

struct RecordingEditor final : KLV_AAX_EditorWrapper {
    std::vector<std::pair<int, double>> received;
    void parameterChanged(int index, double value) override { received.emplace_back(index, value); }
    std::vector<int> indices() const
    {
        std::vector<int> result;
        for (const auto& [index, value] : received)
            result.push_back(index);
        return result;
    }
};

inline const AAXRecordedEffect& adapterEffect()
{
    static const AAXRecordedDescription description = recordDescription(&GetEffectDescriptions);
    return description.effects.at(0);
}

class AdapterInstance : public testing::Test {
protected:
    AdapterInstance()
    {
        std::string error;
        instance = AAXHostInstance::create(adapterEffect(), 1, error);
        if (!instance)
            ADD_FAILURE() << error;
        else
            master().editor = &editor;
    }

    auto& wrapper() { return dynamic_cast<KLV_TsRn_0x010900_AAX_Parameters_Wrapper&>(instance->parameters()); }
    KLV_AAX_ControllerWrapper& master() { return wrapper().masterController; }
    // Read under the bank's lock, as the preset bar reads it.
    KLVPreset currentPreset()
    {
        KLVPresetManager& manager = *master().presetManager;
        std::lock_guard lock(manager.bankLock());
        return manager.workingBank[static_cast<std::size_t>(manager.currentPreset)];
    }
    double hostValue(int index)
    {
        double value = -1.0;
        EXPECT_EQ(instance->parameters().GetParameterNormalizedValue(gParameterIds[index], &value), kAAXSuccess);
        return value;
    }

    ScopedConfigHome home;
    RecordingEditor editor;
    std::unique_ptr<AAXHostInstance> instance;
};
