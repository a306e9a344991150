// The root container, standing on a platform frame. It redraws the views
// that are marked dirty when its idle runs, scales everything by its
// transform (the editor's zoom) and turns platform pixels back into view
// coordinates for hit-testing and the mouse.
#pragma once

#include "CGraphicsTransform.h"
#include "CViewContainer.h"
#include "IPlatformFrame.h"

namespace VSTGUI {

class CFrame;

class VSTGUIEditorInterface {
public:
    virtual ~VSTGUIEditorInterface() = default;
    virtual void beginEdit(int32_t /*index*/) {}
    virtual void endEdit(int32_t /*index*/) {}
    virtual CFrame* getFrame() const { return frame; }

protected:
    CFrame* frame = nullptr;
};

class CFrame : public CViewContainer, public IPlatformFrameCallback {
public:
    CFrame(const CRect& size, VSTGUIEditorInterface* editor);

    // Makes the platform frame and attaches the views; false when there is
    // no platform frame of that type (the frame then stays usable, unseen).
    virtual bool open(void* parent, PlatformType type = PlatformType::kDefaultNative);
    // Removes and releases every view, lets go of the platform frame and of
    // the editor, and releases the frame itself (another holder keeps a
    // frame that is closed and belongs to no editor).
    virtual void close();
    bool isOpen() const { return platformFrame != nullptr; }

    // Redraws what was marked since the last idle.
    virtual void idle();
    // The platform size in pixels; the views keep theirs.
    virtual bool setSize(CCoord width, CCoord height);
    // The children are drawn and hit-tested through it; points from the
    // platform go through its inverse.
    virtual void setTransform(const CGraphicsTransform& transform);
    const CGraphicsTransform& getTransform() const { return transform; }
    // The views never follow the frame's size here; the switch is kept for
    // the callers that set it around a zoom.
    void setAutosizingEnabled(bool state) { autosizing = state; }
    bool getAutosizingEnabled() const { return autosizing; }

    IPlatformFrame* getPlatformFrame() const { return platformFrame; }
    VSTGUIEditorInterface* getEditor() const { return editor; }
    CFrame* getFrame() const override { return const_cast<CFrame*>(this); }

    virtual CButtonState getCurrentMouseButtons() const;
    // The pointer now in the frame's own (zoomed) pixels; false when the
    // platform cannot tell.
    bool getCurrentMouseLocation(CPoint& where) const;

    // `where` in platform pixels, through the inverse transform.
    CView* getViewAt(const CPoint& where, const GetViewOptions& options = GetViewOptions()) const override;
    CPoint& localToFrame(CPoint& point) const override { return point; }
    CPoint& frameToLocal(CPoint& point) const override { return point; }

    // Mouse handlers take platform pixels.
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons) override;
    // Keys go to the focus view; 1 when it used the key, -1 when not.
    int32_t onKeyDown(VstKeyCode& key) override;
    int32_t onKeyUp(VstKeyCode& key) override;

    // The view that receives the keys (null: none). A view loses the focus
    // when it is removed; the old focus view is told first.
    void setFocusView(CView* view);
    CView* getFocusView() const { return focusView; }

    void drawRect(CDrawContext* context, const CRect& updateRect) override;
    void setDirty(bool state = true) override;
    // Part of the frame (unzoomed frame coordinates) to redraw at the idle.
    void invalidFrameRect(const CRect& rect);

    // IPlatformFrameCallback
    void platformDrawRect(CDrawContext* context, const CRect& rect) override;
    CMouseEventResult platformOnMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult platformOnMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult platformOnMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult platformOnMouseExited(CPoint& where, const CButtonState& buttons) override;
    bool platformOnMouseWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                              const CButtonState& buttons) override;
    int32_t platformOnKeyDown(VstKeyCode& key) override { return onKeyDown(key); }
    int32_t platformOnKeyUp(VstKeyCode& key) override { return onKeyUp(key); }

protected:
    ~CFrame() override;

private:
    CRect unzoomedSize() const;
    CPoint toViewCoordinates(const CPoint& where) const { return transform.inverse().transform(where); }

    VSTGUIEditorInterface* editor;
    IPlatformFrame* platformFrame = nullptr;
    CView* focusView = nullptr;
    CGraphicsTransform transform;
    CRect pendingInvalid;
    bool autosizing = true;
};

}  // namespace VSTGUI
