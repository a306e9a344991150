/*
 * Adds a second layer of opcodes in front of the base dispatcher: names, capabilities, speaker
 * arrangements and editor keys. Each is turned into a virtual call, with boolean results answered
 * as 1 or 0, and whatever is not handled here goes on to the base class. The opposite direction,
 * asking the host what it can do, uses the base class's callback.
 */
#include "AudioEffectX.h"

#include "AEffEditor.h"
#include "VstDispatchHelpers.h"

namespace {

intptr_t answer(bool result)
{
    return result ? 1 : 0;
}

}  // namespace

intptr_t AudioEffectX::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    switch (opcode) {
    case effCanBeAutomated:
        return answer(canParameterBeAutomated(index));
    case effGetProgramNameIndexed:
        // index is the program, value its category.
        return answerText(ptr, kVstProgramNameSize, [&](char* text) {
            // The arguments change places: index 3 with value -1 asks for program 3 in category
            // -1.
            return answer(getProgramNameIndexed(static_cast<int32_t>(value), index, text));
        });
    case effGetPlugCategory:
        return getPlugCategory();
    case effSetSpeakerArrangement: {
        // This opcode carries two pointers, so the input arrangement travels as an integer in
        // value and the output in ptr. If either is null the operation is not called and the
        // answer is 0.
        auto* input = reinterpret_cast<VstSpeakerArrangement*>(value);
        auto* output = static_cast<VstSpeakerArrangement*>(ptr);
        return input && output ? answer(setSpeakerArrangement(input, output)) : 0;
    }
    case effGetEffectName:
        return answerText(ptr, kVstEffectNameSize, [&](char* text) { return answer(getEffectName(text)); });
    case effGetVendorString:
        return answerText(ptr, kVstVendorStringSize, [&](char* text) { return answer(getVendorString(text)); });
    case effGetProductString:
        return answerText(ptr, kVstProductStringSize, [&](char* text) { return answer(getProductString(text)); });
    case effGetVendorVersion:
        return getVendorVersion();
    case effCanDo: {
        if (!ptr)
            return 0;
        HostText question(ptr, kTextScratchSize);
        // Passed back without being reduced to 0 or 1, so a negative answer stays distinct from 0.
        return canDo(question.text);
    }
    case effGetTailSize:
        return getTailSize();
    case effGetParameterProperties:
        return ptr ? answer(getParameterProperties(index, static_cast<VstParameterProperties*>(ptr))) : 0;
    case effGetVstVersion:
        return getVstVersion();
    case effEditKeyDown:
    case effEditKeyUp:
    case effSetEditKnobMode:
        return dispatchEditorKeys(opcode, index, value, opt);
    default:
        // The base may delete this object on effClose, so nothing here may use a member after the
        // call.
        return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
    }
}

int32_t AudioEffectX::canHostDo(const char* text)
{
    // Without a question the host is not called, and without a host callHost gives 0, so both read
    // as no answer. The const_cast only fits the callback's signature; the text is meant for
    // reading.
    if (!text)
        return 0;
    // Hosts answer with anything; only the sign carries the ABI's meaning.
    const intptr_t answer = callHost(audioMasterCanDo, 0, 0, const_cast<char*>(text));
    // For example, 7 becomes 1 and -3 becomes -1.
    return answer > 0 ? 1 : answer < 0 ? -1 : 0;
}

intptr_t AudioEffectX::dispatchEditorKeys(int32_t opcode, int32_t index, intptr_t value, float opt)
{
    // Key and knob opcodes answer 0 while no editor is set, just as the base class does for its
    // editor opcodes.
    AEffEditor* editor = getEditor();
    if (!editor)
        return 0;
    if (opcode == effSetEditKnobMode)
        return answer(editor->setKnobMode(narrow(value)));
    // The character comes in index, the virtual key in value, the modifiers in opt.
    VstKeyCode key{index, byteOf(value), byteOf(opt)};
    // The handlers receive a reference to a local, so an editor that needs the key later must copy
    // it. The result tells the host whether the editor used the key.
    return answer(opcode == effEditKeyDown ? editor->onKeyDown(key) : editor->onKeyUp(key));
}
