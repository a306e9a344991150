/*
 * Records the buttons and pointer position state of each mouse event before the toolkit frame
 * handles it, so that handlers run by the event already see the new state. getCurrentMouseButtons
 * then filters the platform's answer by that record.
 */
#include "KLVFrame.h"

namespace Veltrane {

KLVFrame::KLVFrame(const VSTGUI::CRect& size, VSTGUI::VSTGUIEditorInterface* editor) : CFrame(size, editor) {}

void KLVFrame::notePointer(int32_t buttons, bool inside)
{
    lastButtons = buttons;
    mouseInside = inside;
}

VSTGUI::CMouseEventResult KLVFrame::onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons)
{
    notePointer(buttons.getButtonState(), true);
    return CFrame::onMouseDown(where, buttons);
}

VSTGUI::CMouseEventResult KLVFrame::onMouseUp(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons)
{
    notePointer(0, true);
    return CFrame::onMouseUp(where, buttons);
}

VSTGUI::CMouseEventResult KLVFrame::onMouseMoved(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons)
{
    notePointer(buttons.getButtonState(), true);
    return CFrame::onMouseMoved(where, buttons);
}

VSTGUI::CMouseEventResult KLVFrame::onMouseExited(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons)
{
    notePointer(0, false);
    return CFrame::onMouseExited(where, buttons);
}

VSTGUI::CButtonState KLVFrame::getCurrentMouseButtons() const
{
    const int32_t held = CFrame::getCurrentMouseButtons().getButtonState();
    // If left and right are held but the last event carried only left, the result is left.
    // Modifier keys pass the mask regardless of the record.
    return held & ((lastButtons & VSTGUI::kMouseButtonsMask) | VSTGUI::kModifierKeysMask);
}

}  // namespace Veltrane
