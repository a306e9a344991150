#include "KLVVST24MasterController.h"

#include "KLVGlobalOptions.h"
#include "KLVParameterTable.h"
#include "KLVPresetManager.h"
#include "KLVVST24EffectWrapper.h"
#include "KLVVST24SlotValue.h"


KLVVST24MasterController::KLVVST24MasterController(KLVVST24EffectWrapper* effect)
    : effect(effect),
      // No owner: after a chunk load the manager sends neither option17 nor the
      // zoom. The zoom reaches an open editor through the refresh of setChunk.
      presetManager(std::make_unique<KLVPresetManager>(nullptr))
{
}

KLVVST24MasterController::~KLVVST24MasterController()
{
    presetManager.reset();  // saves the last paths and the options first
    controller = nullptr;
}

void KLVVST24MasterController::setParameter(int index, double value)
{
    if (!acceptSlotValue(index, value))
        return;
    bool fromGui = true;
    if (controllerCallFromGui.compare_exchange_strong(fromGui, false)) {
        // The first change that the controller makes while it handles an
        // editor change goes to the host like the editor's own.
        editFromGui.store(true);
        sendToHostAndEffect(index, value);
        editFromGui.store(false);
    } else if (controllerCallFromHost.load()) {
        // A change made while the controller handles a host change: the host
        // knows already, so it must not hear of it again.
        updateEffectDirectly(index, value);
    } else {
        sendToHostAndEffect(index, value);
    }
}

void KLVVST24MasterController::sendToHostAndEffect(int index, double value)
{
    if (!effect)
        return;
    const float v = static_cast<float>(value);
    if (getParameterFlags(index) & kParamAutomatable) {
        effect->beginEdit(index);
        effect->setParameterAutomated(index, v);
        effect->endEdit(index);
    } else {
        effect->setParameter(index, v);
    }
}

void KLVVST24MasterController::updateEffectDirectly(int index, double value)
{
    if (!effect)
        return;
    if (isSlotIndex(index)) {
        if (value != effect->slotValue(index))
            effect->writeSlot(index, value);
    } else if (index >= kParamIdOption17 && index <= kParamIdRefresh) {
        effect->raiseRefresh();
    }
    if (presetManager && (getParameterFlags(index) & kParamStored))
        presetManager->storeParameter(index, value);
}

void KLVVST24MasterController::setGlobalValue(int key, double value)
{
    writeGlobalValue(key, value);
}

bool KLVVST24MasterController::getGlobalValue(int key, double* value)
{
    return readGlobalValue(key, value);
}
