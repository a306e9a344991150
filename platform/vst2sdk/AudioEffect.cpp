/*
 * Bridges the C record held by the host and a C++ object. The constructor fills the record with
 * plain functions that recover the object from it and make virtual calls, so a derived class
 * changes behaviour by overriding. Opcodes go through the dispatcher's switch, and those it does
 * not know fall through to the editor, where the rest answer 0. The object owns both record and
 * editor, so the host's pointer is valid only until effClose deletes the object.
 */
#include "AudioEffect.h"

#include "AEffEditor.h"
#include "VstDispatchHelpers.h"

#include <algorithm>

namespace {

AudioEffect* objectOf(AEffect* effect)
{
    // The void pointer was stored from an AudioEffect*, so it must be cast back to that type and
    // not to a derived class, whose address may differ.
    return static_cast<AudioEffect*>(effect->object);
}

intptr_t dispatchToObject(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    // The call is virtual, so a derived dispatcher sees each opcode first and passes on what it
    // leaves.
    return objectOf(effect)->dispatcher(opcode, index, value, ptr, opt);
}

// Hosts of the accumulating call get nothing added: every 2.4 host uses the
// replacing calls that the flags announce.
void accumulateNothing(AEffect*, float**, float**, int32_t) {}

void processReplacingOfObject(AEffect* effect, float** inputs, float** outputs, int32_t frames)
{
    objectOf(effect)->processReplacing(inputs, outputs, frames);
}

void processDoubleReplacingOfObject(AEffect* effect, double** inputs, double** outputs, int32_t frames)
{
    objectOf(effect)->processDoubleReplacing(inputs, outputs, frames);
}

void setParameterOfObject(AEffect* effect, int32_t index, float value)
{
    objectOf(effect)->setParameter(index, value);
}

float getParameterOfObject(AEffect* effect, int32_t index)
{
    return objectOf(effect)->getParameter(index);
}

}  // namespace

// The record starts zeroed, so flags, unique ID and delay stay 0 until the derived class sets
// them. Two inputs and two outputs are defaults it can change.
AudioEffect::AudioEffect(audioMasterCallback host, int32_t numPrograms, int32_t numParams) : host(host)
{
    effect.magic = kEffectMagic;
    effect.dispatcher = dispatchToObject;
    effect.process = accumulateNothing;
    effect.setParameter = setParameterOfObject;
    effect.getParameter = getParameterOfObject;
    effect.numPrograms = numPrograms;
    effect.numParams = numParams;
    effect.numInputs = 2;
    effect.numOutputs = 2;
    effect.ioRatio = 1.0f;
    effect.object = this;
    effect.version = 1;
    effect.processReplacing = processReplacingOfObject;
    // Filled in whether or not the double-precision flag is set; the base operation behind it
    // leaves the outputs untouched.
    effect.processDoubleReplacing = processDoubleReplacingOfObject;
}

AudioEffect::~AudioEffect()
{
    // Runs after the derived destructor, so an editor's destructor must not use the derived
    // effect's members. Deleting a null editor does nothing.
    delete editor;
}

void AudioEffect::setEditor(AEffEditor* newEditor)
{
    // Setting the current editor again must not delete it. Passing null deletes the old one and
    // clears the editor flag.
    if (newEditor != editor)
        delete editor;
    editor = newEditor;
    setFlag(effFlagsHasEditor, editor != nullptr);
}

void AudioEffect::setFlag(int32_t flag, bool state)
{
    effect.flags = state ? effect.flags | flag : effect.flags & ~flag;
}

intptr_t AudioEffect::callHost(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    return host ? host(&effect, opcode, index, value, ptr, opt) : 0;
}

void AudioEffect::setParameterAutomated(int32_t index, float value)
{
    // The value is stored before the host is told, so a host that reads the parameter back during
    // the callback finds the new one.
    setParameter(index, value);
    callHost(audioMasterAutomate, index, 0, nullptr, value);
}

intptr_t AudioEffect::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    switch (opcode) {
    case effOpen:
        open();
        return 0;
    case effClose:
        // The host lets go of the effect: nothing of it may be touched after this.
        close();
        // The effect must therefore have been created with new, and a derived dispatcher must not
        // touch members once this call returns.
        delete this;
        return 1;
    case effSetProgram:
        setProgram(narrow(value));
        return 0;
    case effGetProgram:
        return getProgram();
    case effSetProgramName: {
        if (!ptr)
            return 0;
        HostText name(ptr, kVstProgramNameSize);
        setProgramName(name.text);
        return 0;
    }
    case effGetProgramName:
        // The name operations return void; the comma expression makes the lambda yield 0.
        return answerText(ptr, kVstProgramNameSize, [&](char* text) { return getProgramName(text), 0; });
    case effGetParamLabel:
        return answerText(ptr, kVstParameterTextSize, [&](char* text) { return getParameterLabel(index, text), 0; });
    case effGetParamDisplay:
        return answerText(ptr, kVstParameterTextSize,
                          [&](char* text) { return getParameterDisplay(index, text), 0; });
    case effGetParamName:
        return answerText(ptr, kVstParameterNameSize, [&](char* text) { return getParameterName(index, text), 0; });
    case effSetSampleRate:
        setSampleRate(opt);
        return 0;
    case effSetBlockSize:
        setBlockSize(narrow(value));
        return 0;
    case effMainsChanged:
        if (value)
            resume();
        else
            suspend();
        return 0;
    case effGetChunk:
        // The override puts the data's address in *ptr and returns its size. A nonzero index asks
        // for one program, zero for the bank.
        return ptr ? getChunk(static_cast<void**>(ptr), index != 0) : 0;
    case effSetChunk:
        // A negative size counts as 0. The data pointer is handed on even when null, so an
        // override has to check it.
        return setChunk(ptr, narrow(std::max<intptr_t>(value, 0)), index != 0);
    default:
        return dispatchEditor(opcode, index, value, ptr, opt);
    }
}

intptr_t AudioEffect::dispatchEditor(int32_t opcode, int32_t, intptr_t, void* ptr, float)
{
    if (!editor)
        return 0;
    switch (opcode) {
    case effEditGetRect:
        // The null test comes first because getRect writes through the pointer.
        return ptr && editor->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
    case effEditOpen:
        // The parent window in ptr (on Linux an X11 window id); value, where
        // some hosts put their Display*, is not used.
        return editor->open(ptr) ? 1 : 0;
    case effEditClose:
        editor->close();
        return 0;
    case effEditIdle:
        editor->idle();
        return 0;
    default:
        return 0;
    }
}
