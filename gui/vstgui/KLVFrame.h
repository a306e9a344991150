// The editor's frame. It remembers whether the pointer is inside it and which
// buttons its own mouse events carried, so that the editor reports only a
// press that began in the editor: a button held since a press elsewhere, or
// released over another window, does not count.
#pragma once

#include "CFrame.h"

namespace Veltrane {

class KLVFrame : public VSTGUI::CFrame {
public:
    KLVFrame(const VSTGUI::CRect& size, VSTGUI::VSTGUIEditorInterface* editor);

    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    // The buttons the platform holds now that this frame's last press or move
    // also carried, with the modifier keys as the platform has them.
    VSTGUI::CButtonState getCurrentMouseButtons() const override;

    bool isMouseInside() const { return mouseInside; }

protected:
    ~KLVFrame() override = default;

private:
    void notePointer(int32_t buttons, bool inside);

    bool mouseInside = false;
    int32_t lastButtons = 0;
};

}  // namespace Veltrane
