// The VST 2.x operations on top of AudioEffect: names and properties for the
// host's lists, speaker arrangements, capabilities, double precision, edit
// gestures, the editor's keys and knob mode, the editor's window size, and
// the news that the state changed.
#pragma once

#include "AudioEffect.h"

class AudioEffectX : public AudioEffect {
public:
    using AudioEffect::AudioEffect;

    intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) override;

    virtual bool canParameterBeAutomated(int32_t) { return true; }
    virtual bool getParameterProperties(int32_t, VstParameterProperties*) { return false; }
    virtual bool getProgramNameIndexed(int32_t, int32_t, char*) { return false; }
    virtual bool setSpeakerArrangement(VstSpeakerArrangement*, VstSpeakerArrangement*) { return false; }
    virtual bool getEffectName(char*) { return false; }
    virtual bool getVendorString(char*) { return false; }
    virtual bool getProductString(char*) { return false; }
    virtual int32_t getVendorVersion() { return 0; }
    virtual int32_t getPlugCategory() { return kPlugCategUnknown; }
    // 1 yes, -1 no, 0 unknown.
    virtual int32_t canDo(const char*) { return 0; }
    virtual int32_t getTailSize() { return 0; }
    virtual int32_t getVstVersion() { return kVstVersion; }

    // The host's edit gestures around the plug-in's own changes of a parameter.
    bool beginEdit(int32_t index) { return callHost(audioMasterBeginEdit, index) != 0; }
    bool endEdit(int32_t index) { return callHost(audioMasterEndEdit, index) != 0; }

    // Tells the host that the plug-in's state changed otherwise than through
    // its parameters (audioMasterUpdateDisplay): a host reads the names
    // afresh, and may mark its project and the plug-in's preset as modified.
    bool updateDisplay() { return callHost(audioMasterUpdateDisplay) != 0; }

    // Asks the host to give the editor's window this size (audioMasterSizeWindow:
    // index the width, value the height); true when the host did.
    bool sizeWindow(int32_t width, int32_t height) { return callHost(audioMasterSizeWindow, width, height) != 0; }
    // The host's answer to a capability question ("sizeWindow" and the
    // like): 1 yes, -1 no, 0 unknown.
    int32_t canHostDo(const char* text);

    void canDoubleReplacing(bool state) { setFlag(effFlagsCanDoubleReplacing, state); }
    // A plug-in without a tail is silent without input, so hosts may stop it.
    void noTail(bool state) { setFlag(effFlagsNoSoundInStop, state); }

private:
    intptr_t dispatchEditorKeys(int32_t opcode, int32_t index, intptr_t value, float opt);
};
