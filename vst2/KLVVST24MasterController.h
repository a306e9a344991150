// The VST build's master controller: owns the instance's preset manager and
// routes values set on the model side to the host and the effect.
//
// Three flags mark a call in progress, each for the span of one call:
// controllerCallFromGui and controllerCallFromHost while the parameters
// controller is told of an editor or a host change, editFromGui while an
// editor change is on its way into the effect (which then does not tell the
// controller itself).
#pragma once

#include "KLVMasterController.h"

#include <atomic>
#include <memory>

class KLVBaseParametersController;
class KLVPresetManager;
class KLVVST24EffectWrapper;

class KLVVST24MasterController final : public KLVMasterController {
public:
    explicit KLVVST24MasterController(KLVVST24EffectWrapper* effect);
    ~KLVVST24MasterController() override;

    void setParameter(int index, double value) override;
    void setGlobalValue(int key, double value) override;
    bool getGlobalValue(int key, double* value) override;
    KLVPresetManager* getPresetManager() override { return presetManager.get(); }

    // An automatable parameter goes to the host as a whole edit gesture
    // (begin, automate, end); anything else straight into the effect.
    void sendToHostAndEffect(int index, double value);

    KLVVST24EffectWrapper* const effect;  // not owned
    std::atomic<bool> controllerCallFromGui{false};
    std::atomic<bool> controllerCallFromHost{false};
    std::atomic<bool> editFromGui{false};
    KLVBaseParametersController* controller = nullptr;  // the effect's; set right after it is made

private:
    void updateEffectDirectly(int index, double value);

    std::unique_ptr<KLVPresetManager> presetManager;
};
