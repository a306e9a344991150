/*
 * Sends the host's editor requests through the effect's own dispatcher pointer; where the answer
 * is used, any non-zero value counts as yes.
 */
#include "VstHostEditor.h"

intptr_t VstHostEditor::dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

std::optional<ERect> VstHostEditor::getRect()
{
    ERect* rect = nullptr;
    // A plug-in may answer non-zero yet leave the pointer untouched; because it starts null, that
    // case also ends as nullopt.
    if (dispatch(effEditGetRect, 0, 0, &rect) == 0 || !rect)
        return std::nullopt;
    return *rect;
}

bool VstHostEditor::open(void* parent, void* display)
{
    return dispatch(effEditOpen, 0, reinterpret_cast<intptr_t>(display), parent) != 0;
}

void VstHostEditor::idle() { dispatch(effEditIdle); }

bool VstHostEditor::setKnobMode(int32_t mode) { return dispatch(effSetEditKnobMode, 0, mode) != 0; }

void VstHostEditor::close() { dispatch(effEditClose); }

bool VstHostEditor::sendKey(int32_t opcode, const VstKeyCode& key)
{
    // The character in index, the virtual key in value, the modifiers in opt.
    return dispatch(opcode, key.character, key.virt, nullptr, static_cast<float>(key.modifier)) != 0;
}
