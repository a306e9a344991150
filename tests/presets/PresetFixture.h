// What the preset tests share: a manager whose preferences live in a
// temporary folder, and a master controller that records its messages.
#pragma once

#include "KLVMasterController.h"
#include "KLVPresetManager.h"
#include "ScopedConfigHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

class RecordingMasterController : public KLVMasterController {
public:
    explicit RecordingMasterController(bool ownsManager = true)
    {
        if (ownsManager)
            manager = std::make_unique<KLVPresetManager>(this);
    }
    void setParameter(int index, double value) override { messages.emplace_back(index, value); }
    void setGlobalValue(int, double) override {}
    bool getGlobalValue(int, double*) override { return false; }
    KLVPresetManager* getPresetManager() override { return manager.get(); }

    std::vector<std::pair<int, double>> messages;
    std::unique_ptr<KLVPresetManager> manager;
};

class PresetTest : public ::testing::Test {
protected:
    ScopedConfigHome home;  // before any manager: its destructor writes preferences
};

inline std::vector<float> valuesOf(const KLVPreset& preset)
{
    return std::vector<float>(preset.values, preset.values + kNumParameters);
}
