// The plug-in object of the VST bundle, one per instance. It owns the master
// controller (and through it the preset bank), the parameters controller and
// the processor, publishes the eight parameters, one program backed by the
// bank, the host chunk, and float and double processing.
//
// Values travel between the parameter side, the audio thread and the editor
// through per-index value slots and changed flags, all lock-free atomics: a
// writer stores the slot before it raises a flag (release), a reader takes
// the flag by an exchange to false (acquire) before it reads the slot, so a
// value may arrive twice but is never lost.
#pragma once

#include "AudioEffectX.h"
#include "KLVParameterTable.h"

#include <atomic>
#include <memory>

class KLVBaseAudioProcessor;
class KLVBaseParametersController;
class KLVPresetManager;
class KLVVST24EditorLink;
class KLVVST24MasterController;

class KLVVST24EffectWrapper final : public AudioEffectX {
public:
    using ProcessorFactory = KLVBaseAudioProcessor* (*)();

    // Tests hand in their own processor factory to watch what reaches it.
    explicit KLVVST24EffectWrapper(audioMasterCallback host, ProcessorFactory makeProcessor = nullptr);
    ~KLVVST24EffectWrapper() override;

    void suspend() override;
    void resume() override;
    void setSampleRate(float rate) override;
    void processReplacing(float** inputs, float** outputs, int32_t frames) override;
    void processDoubleReplacing(double** inputs, double** outputs, int32_t frames) override;
    void setParameter(int32_t index, float value) override;
    float getParameter(int32_t index) override;
    int32_t getProgram() override { return 0; }
    void setProgram(int32_t) override {}
    void setProgramName(char* name) override;
    void getProgramName(char* text) override;
    void getParameterLabel(int32_t index, char* text) override;
    void getParameterDisplay(int32_t index, char* text) override;
    void getParameterName(int32_t index, char* text) override;
    int32_t getChunk(void** data, bool isPreset) override;
    int32_t setChunk(void* data, int32_t size, bool isPreset) override;
    bool canParameterBeAutomated(int32_t index) override;
    bool getParameterProperties(int32_t index, VstParameterProperties* properties) override;
    bool getProgramNameIndexed(int32_t category, int32_t index, char* text) override;
    bool setSpeakerArrangement(VstSpeakerArrangement* input, VstSpeakerArrangement* output) override;
    bool getEffectName(char* text) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    int32_t getVendorVersion() override { return 0x10900; }
    int32_t getPlugCategory() override { return kPlugCategRoomFx; }

    // The editor road, at each editor idle on the main thread: hands the
    // changed values and a pending refresh to the open view.
    void pushChangesToEditor();

    // What the editor road asks for the open view: the editor wrapper, or a
    // test's stand-in.
    void setEditorLink(KLVVST24EditorLink* link) { editorLink = link; }

    KLVVST24MasterController* getMasterController() const { return master.get(); }

    // What the editor actions' watch compares (KLVVST24EditorActions), on
    // the GUI thread: whether the editor exists, and the bank image beside
    // the parameters (kBankImageSize bytes).
    bool hasEditorView() const;
    void writeStateBesideParameters(uint8_t* image) const;

    // The slots as the master controller writes them for changes that must
    // not go back to the host.
    double slotValue(int index) const { return doubleValues[index].load(std::memory_order_relaxed); }
    void writeSlot(int index, double value);
    void raiseRefresh() { refreshGui.store(true, std::memory_order_release); }

private:
    void flushChangedValues();
    void noticeHostChange(int32_t index, float value);

    char programName[kVstProgramNameSize] = {};
    std::unique_ptr<KLVBaseAudioProcessor> processor;
    std::unique_ptr<KLVBaseParametersController> controller;
    std::unique_ptr<KLVVST24MasterController> master;
    KLVPresetManager* presetManager = nullptr;  // the master's

    // One double per index; the float the host reads is this double rounded,
    // so the two can never disagree while two threads write.
    std::atomic<double> doubleValues[kNumParameterSlots] = {};
    std::atomic<bool> dirtyForDsp[kNumParameterSlots] = {};
    std::atomic<bool> anyDirty{false};
    std::atomic<bool> dirtyForGui[kNumParameterSlots] = {};
    std::atomic<bool> refreshGui{false};

    KLVVST24EditorLink* editorLink = nullptr;

    static_assert(std::atomic<double>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);
};

// The parameter's name cut to 7 characters and terminated; " " for an index
// outside the parameters. Writes at most 8 bytes.
void getParameterShortLabel(int index, char* text);
