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

// An editor linked to the master controller, and every message sent to it
// so far, taken as its GUI object's timer takes them.
class RecordingEditor {
public:
    RecordingEditor() = default;
    RecordingEditor(const RecordingEditor&) = delete;
    RecordingEditor& operator=(const RecordingEditor&) = delete;
    // Unlinked first, while the master controller is still there.
    ~RecordingEditor() { editor->release(); }

    void link(KLV_AAX_ControllerWrapper& controller)
    {
        master = &controller;
        controller.editor = editor;
    }
    void unlink()
    {
        if (master)
            master->editor = nullptr;
        master = nullptr;
    }
    const std::vector<std::pair<int, double>>& received()
    {
        int32_t index;
        double value;
        while (master && master->editorMessages.take(index, value))
            messages.emplace_back(index, value);
        return messages;
    }
    std::vector<int> indices()
    {
        std::vector<int> result;
        for (const auto& [index, value] : received())
            result.push_back(index);
        return result;
    }

private:
    KLV_AAX_EditorWrapper* editor = new KLV_AAX_EditorWrapper();
    KLV_AAX_ControllerWrapper* master = nullptr;
    std::vector<std::pair<int, double>> messages;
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
            editor.link(master());
    }
    ~AdapterInstance() override { editor.unlink(); }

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
