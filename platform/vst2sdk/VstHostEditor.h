// The host's side of a plug-in's editor: the rectangle, open in a parent
// window, idle, keys, knob mode and close, each through the effect's
// dispatcher exactly as the ABI carries it. On Linux the parent is the X11
// window id of the host's window in the pointer; some hosts also pass their
// Display* in value, which plug-ins ignore.
#pragma once

#include "AEffect.h"
#include "VstStructures.h"

#include <optional>

class VstHostEditor {
public:
    explicit VstHostEditor(AEffect* effect) : effect(effect) {}

    bool exists() const { return (effect->flags & effFlagsHasEditor) != 0; }
    // The plug-in's rectangle, copied out of its memory; none when it
    // answers no or hands no rectangle.
    std::optional<ERect> getRect();
    bool open(void* parent, void* display = nullptr);
    void idle();
    // true when the editor used the key.
    bool keyDown(const VstKeyCode& key) { return sendKey(effEditKeyDown, key); }
    bool keyUp(const VstKeyCode& key) { return sendKey(effEditKeyUp, key); }
    bool setKnobMode(int32_t mode);
    void close();

private:
    intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f);
    bool sendKey(int32_t opcode, const VstKeyCode& key);

    AEffect* effect;
};
