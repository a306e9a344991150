// The AAX master controller of one instance: the one object through which
// values travel between the core, the host, the processor and the editor.
// It lives inside the instance's parameters object and owns the parameters
// controller and the preset manager.
//
// Values come from the model side (setParameter: chunk loads, the preset
// manager's messages, the host's touched updates) and from the editor
// (setParameterFromGUI). Parameter values go to the host as touch, set and
// release and into the current preset; the reserved values 8..16 wait for
// the direct-data object; messages go to the editor.
//
// A group of GUI changes (58, the values of a recalled preset, 59) is
// counted, so that the parameters object can tell the host's echoes of it
// from other changes, and nothing is stored into the preset until the group
// is over: while the recall is in flight the values are the preset's own.
//
// Several threads meet here (the main thread's editor and timer, the host's
// parameter and chunk threads), so every field another thread reads is
// atomic. The editor is never called from here: while one is linked, its
// messages wait in editorMessages for the GUI object's timer, which hands
// them to the editor on the main thread.
#pragma once

#include "KLVMasterController.h"
#include "KLVParameterTable.h"
#include "KLV_AAX_EditorMessages.h"

#include <atomic>
#include <cstdint>

class AAX_CEffectParameters;
class KLVBaseParametersController;
class KLVPresetManager;
class KLV_AAX_EditorWrapper;

class KLV_AAX_ControllerWrapper final : public KLVMasterController {
public:
    static constexpr double kNoPendingValue = -1.0;

    // Makes the parameters controller and the preset manager.
    explicit KLV_AAX_ControllerWrapper(AAX_CEffectParameters* owner);
    // Deletes the parameters controller, then the preset manager (which
    // saves the last paths and options), and forgets the editor.
    ~KLV_AAX_ControllerWrapper() override;
    KLV_AAX_ControllerWrapper(const KLV_AAX_ControllerWrapper&) = delete;
    KLV_AAX_ControllerWrapper& operator=(const KLV_AAX_ControllerWrapper&) = delete;

    void setParameter(int index, double value) override;
    void setGlobalValue(int key, double value) override;
    bool getGlobalValue(int key, double* value) override;
    KLVPresetManager* getPresetManager() override { return presetManager; }

    // A value or message from the editor (main thread).
    void setParameterFromGUI(int index, double value);
    // The host side of one parameter value 0..7: touch, set, release, and
    // into the current preset unless a recall is in flight.
    void pushParameterToHost(int index, double value);

    AAX_CEffectParameters* owner;
    KLVBaseParametersController* controller = nullptr;
    std::atomic<bool> inControllerCall{false};  // no two parameterChanged calls through here at once
    KLVPresetManager* presetManager = nullptr;

    // The group state.
    std::atomic<bool> recallInFlight{false};
    std::atomic<bool> countingEdits{false};
    std::atomic<int32_t> expectedEchoes{0};  // one less than the values of the last group; <= 0: none awaited
    std::atomic<int32_t> editCounter{0};     // GUI calls since 58; -1 after 59
    std::atomic<int32_t> echoesSeen{0};

    // Set and cleared by the GUI object on the main thread; only compared here.
    std::atomic<KLV_AAX_EditorWrapper*> editor{nullptr};
    KLV_AAX_EditorMessages editorMessages;
    std::atomic<double> currentValues[kNumParameterSlots];
    // One-shot values 8..16 for the direct-data object: stored before
    // pendingFlag is raised, taken after the flag is.
    std::atomic<double> pendingValues[kNumParameterSlots];
    std::atomic<bool> pendingFlag{false};

private:
    void callParametersController(int index, double value);
    void passMessage(int index, double value);
    void endUnansweredGroup();
};
