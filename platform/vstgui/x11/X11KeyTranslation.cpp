/*
 * Maps X key symbols to the toolkit's key codes. keyCodeFor asks virtualKeyFor first and takes a
 * character only when no virtual key came back, the space bar excepted. isModifierKey stands apart
 * and tells a caller which keys only modify. Nothing here keeps state.
 */
#include "X11KeyTranslation.h"

#include "Utf8.h"

#include <xkbcommon/xkbcommon.h>

namespace VSTGUI::X11 {

VirtualKey virtualKeyFor(uint32_t keysym)
{
    switch (keysym) {
    case XKB_KEY_BackSpace:
        return VKEY_BACK;
    // Shift with Tab commonly arrives as ISO_Left_Tab; the Shift itself is left to the modifiers.
    case XKB_KEY_Tab:
    case XKB_KEY_ISO_Left_Tab:
    case XKB_KEY_KP_Tab:
        return VKEY_TAB;
    case XKB_KEY_Clear:
        return VKEY_CLEAR;
    case XKB_KEY_Return:
        return VKEY_RETURN;
    case XKB_KEY_Pause:
        return VKEY_PAUSE;
    case XKB_KEY_Escape:
        return VKEY_ESCAPE;
    case XKB_KEY_space:
    case XKB_KEY_KP_Space:
        return VKEY_SPACE;
    case XKB_KEY_End:
    case XKB_KEY_KP_End:
        return VKEY_END;
    case XKB_KEY_Home:
    case XKB_KEY_KP_Home:
        return VKEY_HOME;
    case XKB_KEY_Left:
    case XKB_KEY_KP_Left:
        return VKEY_LEFT;
    case XKB_KEY_Up:
    case XKB_KEY_KP_Up:
        return VKEY_UP;
    case XKB_KEY_Right:
    case XKB_KEY_KP_Right:
        return VKEY_RIGHT;
    case XKB_KEY_Down:
    case XKB_KEY_KP_Down:
        return VKEY_DOWN;
    case XKB_KEY_Page_Up:
    case XKB_KEY_KP_Page_Up:
        return VKEY_PAGEUP;
    case XKB_KEY_Page_Down:
    case XKB_KEY_KP_Page_Down:
        return VKEY_PAGEDOWN;
    case XKB_KEY_Insert:
    case XKB_KEY_KP_Insert:
        return VKEY_INSERT;
    case XKB_KEY_Delete:
    case XKB_KEY_KP_Delete:
        return VKEY_DELETE;
    case XKB_KEY_KP_Enter:
        return VKEY_ENTER;
    default:
        return VKEY_NONE;
    }
}

bool isModifierKey(uint32_t keysym)
{
    // Both ranges are runs of neighbouring keysyms, taking in Caps Lock and the AltGr shift;
    // Mode_switch and Num_Lock lie outside them.
    return (keysym >= XKB_KEY_Shift_L && keysym <= XKB_KEY_Hyper_R) ||
           (keysym >= XKB_KEY_ISO_Lock && keysym <= XKB_KEY_ISO_Level5_Lock) || keysym == XKB_KEY_Mode_switch ||
           keysym == XKB_KEY_Num_Lock;
}

VstKeyCode keyCodeFor(uint32_t keysym, const PhysicalModifiers& modifiers)
{
    VstKeyCode key;
    key.modifier = keyCodeModifiers(modifiers);
    key.virt = virtualKeyFor(keysym);
    // xkb gives Escape the character 0x1b too, which the VKEY_NONE test keeps out. A digit on the
    // keypad has no virtual key, so KP_1 types '1'.
    if (key.virt == VKEY_SPACE)
        key.character = ' ';
    else if (const char32_t typed = xkb_keysym_to_utf32(keysym); key.virt == VKEY_NONE && Utf8::isPrintable(typed))
        key.character = int32_t(typed);
    return key;
}

}  // namespace VSTGUI::X11
