// What a frame needs of the window system: a surface to draw on, the pointer
// and its buttons, tooltips and offscreen surfaces. The frame is told of
// drawing and input through its callback.
#pragma once

#include "CBaseObject.h"
#include "CButtonState.h"
#include "CGeometry.h"
#include "VstKeyCode.h"

namespace VSTGUI {

class CDrawContext;
class COffscreenContext;

enum class PlatformType {
    kHWND,
    kWindowRef,
    kNSView,
    kUIView,
    kHIView,
    // The parent is an X11 window id (as a Linux VST 2.4 host passes to the
    // editor's open): the frame is a child window of it (X11PlatformFrame).
    kX11EmbedWindowID,
    // Ours: an image in memory, input injected, time advanced by hand.
    kHeadless,
    kDefaultNative = kX11EmbedWindowID,
};

class IPlatformFrameCallback {
public:
    virtual ~IPlatformFrameCallback() = default;
    // `rect` and the points are in the platform's (zoomed) pixels.
    virtual void platformDrawRect(CDrawContext* context, const CRect& rect) = 0;
    virtual CMouseEventResult platformOnMouseDown(CPoint& where, const CButtonState& buttons) = 0;
    virtual CMouseEventResult platformOnMouseMoved(CPoint& where, const CButtonState& buttons) = 0;
    virtual CMouseEventResult platformOnMouseUp(CPoint& where, const CButtonState& buttons) = 0;
    virtual CMouseEventResult platformOnMouseExited(CPoint& where, const CButtonState& buttons) = 0;
    virtual bool platformOnMouseWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                                      const CButtonState& buttons) = 0;
    // 1 when the key was used, -1 when not.
    virtual int32_t platformOnKeyDown(VstKeyCode& key) = 0;
    virtual int32_t platformOnKeyUp(VstKeyCode& key) = 0;
};

class IPlatformFrame : public CBaseObject {
public:
    using Factory = IPlatformFrame* (*)(IPlatformFrameCallback* frame, const CRect& size, void* parent,
                                        PlatformType type);

    // A platform frame of `type` in `parent`, count 1; null when this machine
    // has none of that type.
    static IPlatformFrame* create(IPlatformFrameCallback* frame, const CRect& size, void* parent, PlatformType type);
    // Tests and tools put their own maker in place (null restores ours).
    static void setFactory(Factory factory);

    virtual PlatformType getPlatformType() const = 0;
    virtual bool getGlobalPosition(CPoint& position) const = 0;
    virtual bool setSize(const CRect& size) = 0;
    virtual bool getSize(CRect& size) const = 0;
    // The host's window that holds the frame to this size too, for a host
    // that does not size it itself; true only when it has that size now.
    virtual bool setParentSize(CCoord width, CCoord height) = 0;
    // The pointer now, in the frame's own pixels, and the buttons held now.
    virtual bool getCurrentMousePosition(CPoint& position) const = 0;
    virtual bool getCurrentMouseButtons(CButtonState& buttons) const = 0;
    // Redraws `rect` (platform pixels) through the callback.
    virtual bool invalidRect(const CRect& rect) = 0;
    // The text is copied.
    virtual bool showTooltip(const CRect& rect, const char* utf8Text) = 0;
    virtual bool hideTooltip() = 0;
    // Count 1, owned by the caller.
    virtual COffscreenContext* createOffscreenContext(CCoord width, CCoord height, double scaleFactor = 1.0) = 0;
    // The frame is going away: no more callbacks.
    virtual void onFrameClosed() { frame = nullptr; }

protected:
    explicit IPlatformFrame(IPlatformFrameCallback* frame) : frame(frame) {}

    IPlatformFrameCallback* frame;
};

}  // namespace VSTGUI
