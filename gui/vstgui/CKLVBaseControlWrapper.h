// The toolkit twin of every control that draws itself (kinds 1 to 9 and 13).
// One toolkit control that is at once the control's KLVEngineView and the
// KLVDrawContext it draws with: toolkit events go to the control's handlers,
// the control's drawing goes to the context of the redraw in progress, and
// its reports go to the editor's control listener. The twin owns its control.
#pragma once

#include "CControl.h"
#include "CDrawContext.h"
#include "KLVDrawContext.h"
#include "KLVDrawForwarding.h"
#include "KLVEngineView.h"

class KLVBaseControl;

namespace Veltrane {

class CKLVBaseControlWrapper : public VSTGUI::CControl,
                               public KLVForwardedDrawing<KLVDrawContext, CKLVBaseControlWrapper>,
                               public KLVEngineView {
public:
    CKLVBaseControlWrapper(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag);
    // Clears the control's engineView and deletes the control.
    ~CKLVBaseControlWrapper() override;

    // The factory links the twin to its control and sets the pen.
    void takeControl(KLVBaseControl* control);
    KLVBaseControl* getControl() const { return eventControl; }
    // The context of the redraw in progress, null outside it: the control
    // draws only while a redraw runs.
    VSTGUI::CDrawContext* getCurrentContext() const { return drawingContext; }

    // Copying would share the owned control between two views, which would
    // then both delete it: twins are not copied.
    VSTGUI::CView* newCopy() const override { return nullptr; }
    void draw(VSTGUI::CDrawContext* context) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseEntered(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    using VSTGUI::CControl::onWheel;
    bool onWheel(const VSTGUI::CPoint& where, const float& distance, const VSTGUI::CButtonState& buttons) override;

    // KLVEngineView
    using VSTGUI::CControl::setDirty;
    void setDirty() override;
    void valueChanged() override;
    void setTooltip(const char* text) override;
    void setBackColor(const KLVColor& color) override;
    using VSTGUI::CControl::setValue;
    void setValue(double value) override;
    using VSTGUI::CControl::setViewSize;
    void setViewSize(const KLVRect& rect) override;
    using VSTGUI::CControl::isAttached;
    bool isAttached() override;
    KLVOffscreenContext* createOffscreenContext(double width, double height) override;

    // The toolkit's redraw and the control's drawing both go by this name.
    using VSTGUI::CControl::drawRect;
    using KLVForwardedDrawing::drawRect;
    VSTGUI::CDrawContext* drawTarget() const { return drawingContext; }
    KLVPoint drawOrigin() const { return {0, 0}; }

private:
    VSTGUI::CMouseEventResult forwardMouse(int32_t (KLVBaseControl::*handler)(KLVPoint&, int32_t&),
                                           const VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons);

    KLVBaseControl* ownedControl = nullptr;
    KLVBaseControl* eventControl = nullptr;
    VSTGUI::CDrawContext* drawingContext = nullptr;
};

// The twin whose control received `context` in its draw; null for any other
// context (an offscreen one, or a twin of another kind).
CKLVBaseControlWrapper* twinOfDrawContext(KLVDrawContext* context);

}  // namespace Veltrane
