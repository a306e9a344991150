// A rectangle of the editor that draws itself and answers the mouse. A view's
// size is in the coordinates of the container that holds it. Marking a view
// dirty only records it; the frame redraws what is marked at its next idle.
#pragma once

#include "CBaseObject.h"
#include "CButtonState.h"
#include "VstKeyCode.h"
#include "CGeometry.h"

#include <map>
#include <vector>

namespace VSTGUI {

class CBitmap;
class CDrawContext;
class CFrame;
class CView;
class CViewContainer;

using CViewAttributeID = uint32_t;

// The tooltip text with its terminating zero.
inline constexpr CViewAttributeID kCViewTooltipAttribute = fourCharCode("cvtt");

class IViewListener {
public:
    virtual ~IViewListener() = default;
    virtual void viewWillDelete(CView* view) = 0;
};

class CView : public CBaseObject {
public:
    explicit CView(const CRect& size);
    ~CView() override;
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;

    // Drawing in the parent's coordinates; drawRect draws and clears the mark.
    virtual void draw(CDrawContext* context);
    virtual void drawRect(CDrawContext* context, const CRect& updateRect);
    virtual void setDirty(bool state = true);
    bool isDirty() const { return dirty; }
    virtual void invalid() { setDirty(true); }
    // Redraws `rect` (in the parent's coordinates) at the next idle.
    void invalidRect(const CRect& rect);

    // Only marking: redraws always wait for the frame's idle on the main
    // thread. Kept as a switch for the callers that set it.
    static bool kDirtyCallAlwaysOnMainThread;

    // Points are in the parent's coordinates.
    virtual CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons);
    virtual bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons);
    // The vertical axis goes to the form above; the horizontal one is ignored.
    virtual bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                         const CButtonState& buttons);
    // Keys reach the frame's focus view: 1 when the key was used, -1 when not.
    virtual int32_t onKeyDown(VstKeyCode& /*key*/) { return -1; }
    virtual int32_t onKeyUp(VstKeyCode& /*key*/) { return -1; }
    virtual void takeFocus() {}
    virtual void looseFocus() {}
    // Views are not copied here; a view that can be copied says so.
    virtual CView* newCopy() const { return nullptr; }

    // The mouse area stays where it is; callers set it too.
    virtual void setViewSize(const CRect& rect, bool invalid = true);
    const CRect& getViewSize() const { return viewSize; }
    virtual void setMouseableArea(const CRect& rect) { mouseableArea = rect; }
    const CRect& getMouseableArea() const { return mouseableArea; }
    virtual void setMouseEnabled(bool enabled) { mouseEnabled = enabled; }
    bool getMouseEnabled() const { return mouseEnabled; }
    virtual void setVisible(bool state);
    bool isVisible() const { return visible; }
    // Opacity of the view and of everything in it, 0..1.
    virtual void setAlphaValue(float alpha);
    float getAlphaValue() const { return alphaValue; }

    // The view keeps a reference to its backgrounds.
    virtual void setBackground(CBitmap* background);
    CBitmap* getBackground() const { return background; }
    virtual void setDisabledBackground(CBitmap* background);
    CBitmap* getDisabledBackground() const { return disabledBackground; }

    bool isAttached() const { return attachedFlag; }
    virtual bool attached(CView* parent);
    virtual bool removed(CView* parent);
    // The container holding the view, attached or not.
    CView* getParentView() const { return parentView; }
    // The frame while the view is attached, else null.
    virtual CFrame* getFrame() const { return parentFrame; }
    virtual CViewContainer* asViewContainer() { return nullptr; }
    virtual const CViewContainer* asViewContainer() const { return nullptr; }

    // From the coordinates this view's size is given in to the frame's
    // unzoomed coordinates, and back.
    virtual CPoint& localToFrame(CPoint& point) const;
    virtual CPoint& frameToLocal(CPoint& point) const;

    // Attributes: blocks of bytes by identifier; a new value replaces the old.
    bool setAttribute(CViewAttributeID id, uint32_t size, const void* data);
    bool getAttributeSize(CViewAttributeID id, uint32_t& outSize) const;
    bool getAttribute(CViewAttributeID id, uint32_t inSize, void* buffer, uint32_t& outSize) const;
    bool removeAttribute(CViewAttributeID id);

    void registerViewListener(IViewListener* listener);
    void unregisterViewListener(IViewListener* listener);

protected:
    friend class CViewContainer;
    void setParentView(CView* parent) { parentView = parent; }

    CRect viewSize;
    CRect mouseableArea;

private:
    CView* parentView = nullptr;
    CFrame* parentFrame = nullptr;
    CBitmap* background = nullptr;
    CBitmap* disabledBackground = nullptr;
    std::map<CViewAttributeID, std::vector<uint8_t>> attributes;
    std::vector<IViewListener*> listeners;
    float alphaValue = 1.0f;
    bool dirty = false;
    bool mouseEnabled = true;
    bool visible = true;
    bool attachedFlag = false;
};

}  // namespace VSTGUI
