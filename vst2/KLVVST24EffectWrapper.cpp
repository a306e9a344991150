/*
 * Takes values from the host and passes them to the processor, the open view, the parameters
 * controller and the preset bank. A host change is clamped in setParameter, written to its slot,
 * reported to the controller and then stored in the preset. Each slot has one flag for the
 * processor and one for the view, so either side can take a change without hiding it from the
 * other. Processing calls empty the first set before they render a block; the editor's idle
 * empties the second through pushChangesToEditor.
 */
#include "KLVVST24EffectWrapper.h"

#include "AEffEditor.h"
#include "KLVBaseAudioProcessor.h"
#include "KLVBaseParametersController.h"
#include "KLVEffectProcessorFactory.h"
#include "KLVPresetImage.h"
#include "KLVPresetManager.h"
#include "KLVVST24EditorActions.h"
#include "KLVVST24EditorLink.h"
#include "KLVVST24EditorWrapper.h"
#include "KLVVST24MasterController.h"
#include "KLVVST24SlotValue.h"
#include "VstText.h"

#include <algorithm>

KLVVST24EffectWrapper::KLVVST24EffectWrapper(audioMasterCallback host, ProcessorFactory makeProcessor)
    : AudioEffectX(host, 1, kNumParameters)
{
    // The master comes first: it owns the preset manager and the controller is built on it, so the
    // link back to the controller can only be set afterwards.
    master = std::make_unique<KLVVST24MasterController>(this);
    presetManager = master->getPresetManager();
    controller.reset(createParametersController(master.get()));
    master->controller = controller.get();
    processor.reset(makeProcessor ? makeProcessor() : createEffectProcessor());

    if (processor->canProcessFloat())
        canProcessReplacing(true);
    if (processor->canProcessDouble())
        canDoubleReplacing(true);
    setInitialDelay(processor->getLatency());
    setNumInputs(2);
    setNumOutputs(2);
    setUniqueID(fourCharacterCode("KtRn"));
    programsAreChunks(true);
    copyVstText(programName, "Default", sizeof programName);

    // Rounded to float first, so that the slot equals what getParameter returns.
    for (int index = 0; index < kNumParameterSlots; ++index)
        doubleValues[index].store(static_cast<float>(getParameterDefault(index)), std::memory_order_relaxed);

    // The kit owns the editor and declares it to the host.
    auto* editor = new KLVVST24EditorWrapper(this);
    setEditor(editor);
    setEditorLink(editor);

    resume();
    suspend();
    resume();
    KLVVST24EditorActions::watch(this);
}

KLVVST24EffectWrapper::~KLVVST24EffectWrapper()
{
    KLVVST24EditorActions::unwatch(this);
    // An editor still open holds on to the master controller and the preset
    // manager: it closes before they go. The kit deletes it afterwards.
    if (AEffEditor* openEditor = getEditor())
        openEditor->close();
    editorLink = nullptr;
    // The controller was given the master's address, so it goes before the master, whose end also
    // leaves presetManager dangling until it is cleared.
    processor.reset();
    controller.reset();
    master.reset();
    presetManager = nullptr;
}

// Slots and flags stay as they are, so a value changed while suspended still reaches the processor
// with the next block.
void KLVVST24EffectWrapper::suspend()
{
    if (processor)
        processor->reset();
}

void KLVVST24EffectWrapper::resume()
{
    if (processor)
        processor->reset();
}

void KLVVST24EffectWrapper::setSampleRate(float rate)
{
    AudioEffectX::setSampleRate(rate);
    if (processor) {
        processor->setSampleRate(rate);  // a clamped rate is the processor's business
        setInitialDelay(processor->getLatency());
    }
    noTail(true);
}

void KLVVST24EffectWrapper::flushChangedValues()
{
    // Taken before the scan, not after it. If index 2 is written once the loop has passed it, its
    // own flag stays up and anyDirty is raised again, so the next block finds it; clearing
    // anyDirty at the end could strand that value.
    if (!anyDirty.exchange(false, std::memory_order_acquire))
        return;
    for (int index = 0; index < kNumParameterSlots; ++index) {
        if (dirtyForDsp[index].exchange(false, std::memory_order_acquire))
            processor->setParameter(index, doubleValues[index].load(std::memory_order_relaxed));
    }
}

void KLVVST24EffectWrapper::processReplacing(float** inputs, float** outputs, int32_t frames)
{
    if (!processor)
        return;
    flushChangedValues();
    processor->processFloat(inputs, outputs, frames);
}

void KLVVST24EffectWrapper::processDoubleReplacing(double** inputs, double** outputs, int32_t frames)
{
    if (!processor)
        return;
    flushChangedValues();
    processor->processDouble(inputs, outputs, frames);
}

// anyDirty goes up last: a reader that sees it also finds the slot's own flag and value.
void KLVVST24EffectWrapper::writeSlot(int index, double value)
{
    doubleValues[index].store(value, std::memory_order_relaxed);
    dirtyForDsp[index].store(true, std::memory_order_release);
    dirtyForGui[index].store(true, std::memory_order_release);
    anyDirty.store(true, std::memory_order_release);
}

void KLVVST24EffectWrapper::setParameter(int32_t index, float value)
{
    // Clamps in place: for a slot, 1.5 goes on as 1.0 to everything below, and NaN reaches
    // nothing.
    if (!acceptSlotValue(index, value))
        return;
    if (isSlotIndex(index)) {
        // Compared as floats: a slot holding the double 0.1 keeps its full precision when the host
        // sends back the 0.1f it read.
        if (value != getParameter(index))
            writeSlot(index, value);
    } else if (index >= kParamIdOption17 && index <= kParamIdRefresh) {
        raiseRefresh();
    }
    noticeHostChange(index, value);
    // An equal value is stored all the same: the preset may hold another.
    if (presetManager && (getParameterFlags(index) & kParamStored))
        presetManager->storeParameter(index, value);
}

// The parameters controller hears of every change except those that come
// from the editor (the GUI road tells it itself) and those that it makes
// while it handles one.
void KLVVST24EffectWrapper::noticeHostChange(int32_t index, float value)
{
    if (!master || master->editFromGui.load() || !controller)
        return;
    bool expected = false;
    // While this flag is up, a nested call stops here, and values the controller sets on the
    // master can go to the slots without returning to the host.
    if (!master->controllerCallFromHost.compare_exchange_strong(expected, true))
        return;
    controller->parameterChanged(index, value);
    master->controllerCallFromHost.store(false);
}

float KLVVST24EffectWrapper::getParameter(int32_t index)
{
    return isSlotIndex(index) ? static_cast<float>(slotValue(index)) : 0.0f;
}

void KLVVST24EffectWrapper::setProgramName(char* name)
{
    if (presetManager) {
        char cut[kVstProgramNameSize + 1] = {};
        copyVstText(cut, name, sizeof cut);  // the first 24 characters
        presetManager->renameCurrentPreset(cut);
    }
    raiseRefresh();
}

int32_t KLVVST24EffectWrapper::getChunk(void** data, bool)
{
    // Bank and program requests get the same chunk.
    return controller ? controller->getChunk(data) : 0;
}

int32_t KLVVST24EffectWrapper::setChunk(void* data, int32_t size, bool)
{
    if (!data)
        return -1;
    int32_t result = -1;
    if (controller) {
        controller->setChunk(data, size);
        result = 0;
    }
    // Sent as a parameter rather than by raiseRefresh alone, so that the controller is notified
    // too.
    setParameter(kParamIdRefresh, 1.0f);
    return result;
}

bool KLVVST24EffectWrapper::hasEditorView() const
{
    return editorLink && editorLink->getView();
}

void KLVVST24EffectWrapper::writeStateBesideParameters(uint8_t* image) const
{
    // Without a manager the image is all zeros, so two of them compare equal.
    if (presetManager)
        presetManager->writeBankImageBesideParameters(image);
    else
        std::fill(image, image + kBankImageSize, 0);
}

void KLVVST24EffectWrapper::pushChangesToEditor()
{
    if (!processor || !editorLink)
        return;
    KLVVST24EditorView* view = editorLink->getView();
    double value = 0.0;
    for (int index = 0; index < kNumParameterSlots; ++index) {
        // The flag is taken even with no view: a view opened later is given the current values
        // anyway.
        if (dirtyForGui[index].exchange(false, std::memory_order_acquire)) {
            value = doubleValues[index].load(std::memory_order_relaxed);
            if (view)
                view->parameterChanged(index, value);
        }
        // How values that a processor publishes reach the editor.
        if (processor->getOutputParameter(index, &value) && view)
            view->parameterChanged(index, value);
    }
    if (refreshGui.exchange(false, std::memory_order_acquire) && view)
        view->parameterChanged(kParamIdRefresh, 1.0);
    if (controller)
        controller->idle();
}
