#include "KLV_AAX_ControllerWrapper.h"

#include "AAX_CEffectParameters.h"
#include "KLVAAXParameterTables.h"
#include "KLVBaseParametersController.h"
#include "KLVGlobalOptions.h"
#include "KLVPresetManager.h"

#include <algorithm>

KLV_AAX_ControllerWrapper::KLV_AAX_ControllerWrapper(AAX_CEffectParameters* owner) : owner(owner)
{
    for (int i = 0; i < kNumParameterSlots; ++i) {
        currentValues[i] = getParameterDefault(i);
        pendingValues[i] = kNoPendingValue;
    }
    controller = createParametersController(this);
    presetManager = new KLVPresetManager(this);
}

KLV_AAX_ControllerWrapper::~KLV_AAX_ControllerWrapper()
{
    delete controller;
    controller = nullptr;
    delete presetManager;
    presetManager = nullptr;
    editor = nullptr;
}

void KLV_AAX_ControllerWrapper::callParametersController(int index, double value)
{
    if (!controller || inControllerCall.exchange(true))
        return;
    controller->parameterChanged(index, value);
    inControllerCall = false;
}

void KLV_AAX_ControllerWrapper::pushParameterToHost(int index, double value)
{
    if (index < 0 || index >= kNumParameters)
        return;
    if (owner) {
        const char* identifier = gParameterIds[index];
        owner->TouchParameter(identifier);
        owner->SetParameterNormalizedValue(identifier, std::clamp(value, 0.0, 1.0));
        owner->ReleaseParameter(identifier);
    }
    if (presetManager && !recallInFlight && (getParameterFlags(index) & kParamStored))
        presetManager->storeParameter(index, value);
}

// Indices from 8 up: the editor's messages, sent on to its main thread while
// one is linked; 8..16 also wait for the direct-data object, which hands
// them to the processor once.
void KLV_AAX_ControllerWrapper::passMessage(int index, double value)
{
    if (editor.load())
        editorMessages.send(index, value);
    if (index < kNumParameterSlots) {
        pendingValues[index].store(value, std::memory_order_relaxed);
        pendingFlag.store(true, std::memory_order_release);
        currentValues[index] = value;
    }
}

void KLV_AAX_ControllerWrapper::setParameter(int index, double value)
{
    callParametersController(index, value);
    pushParameterToHost(index, value);
    if (index >= kNumParameters)
        passMessage(index, value);
    else if (index >= 0)
        currentValues[index] = value;
}

void KLV_AAX_ControllerWrapper::setParameterFromGUI(int index, double value)
{
    if (countingEdits)
        ++editCounter;

    if (index == kParamIdEndGroup) {
        countingEdits = false;
        expectedEchoes = editCounter - 2;
        editCounter = -1;
        // A group without a value to echo has nothing to wait for.
        if (expectedEchoes <= 0)
            recallInFlight = false;
    } else if (index == kParamIdBeginGroup) {
        editCounter = 0;
        echoesSeen = 0;
        recallInFlight = true;
        countingEdits = true;
    } else if (index >= 0 && index < kNumParameters) {
        if (!countingEdits && recallInFlight)
            endUnansweredGroup();
        pushParameterToHost(index, value);
        return;
    }

    callParametersController(index, value);
    if (index >= kNumParameters)
        passMessage(index, value);
}

// A host echoes only the values that changed, so a recall that repeats some
// of the current values (the global ones always) never sees all its echoes.
// The host answers requests in their order: by the time the user edits
// again, every echo of the recall that will ever come is on its way ahead of
// the edit, so the recall is over and the edit belongs to the preset.
void KLV_AAX_ControllerWrapper::endUnansweredGroup()
{
    if (!recallInFlight.exchange(false))
        return;
    if (expectedEchoes.exchange(0) > 0 && echoesSeen > 0)
        setParameter(kParamIdEndGroup, 1.0);  // the echoes' 58 went out: close the bracket
}

void KLV_AAX_ControllerWrapper::setGlobalValue(int key, double value) { writeGlobalValue(key, value); }

bool KLV_AAX_ControllerWrapper::getGlobalValue(int key, double* value) { return readGlobalValue(key, value); }
