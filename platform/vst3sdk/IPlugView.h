// A plug-in's editor as a host embeds it (IPlugView), and the host's side of
// that window as the editor sees it (IPlugFrame). Sizes are whole pixels.
#pragma once

#include "FUnknown.h"

namespace Steinberg {

struct ViewRect {
    constexpr ViewRect(int32 l = 0, int32 t = 0, int32 r = 0, int32 b = 0) : left(l), top(t), right(r), bottom(b) {}

    constexpr int32 getWidth() const { return right - left; }
    constexpr int32 getHeight() const { return bottom - top; }
    constexpr bool operator==(const ViewRect&) const = default;

    int32 left;
    int32 top;
    int32 right;
    int32 bottom;
};

// The kinds of parent window a host may hand to attached.
inline constexpr FIDString kPlatformTypeHWND = "HWND";
inline constexpr FIDString kPlatformTypeNSView = "NSView";
inline constexpr FIDString kPlatformTypeUIView = "UIView";
inline constexpr FIDString kPlatformTypeX11EmbedWindowID = "X11EmbedWindowID";
// Ours: no window, a frame drawn in memory (tests and the render tool).
inline constexpr FIDString kPlatformTypeHeadless = "Headless";

class IPlugFrame;

class IPlugView : public FUnknown {
public:
    virtual tresult isPlatformTypeSupported(FIDString type) = 0;
    // The view now lives in `parent`, a window of the named type.
    virtual tresult attached(void* parent, FIDString type) = 0;
    virtual tresult removed() = 0;
    virtual tresult onWheel(float distance) = 0;
    // key: the character typed (0 for none); keyCode: a virtual key;
    // modifiers: 1 Shift, 2 Alternate, 4 Command, 8 Control.
    virtual tresult onKeyDown(char16 key, int16 keyCode, int16 modifiers) = 0;
    virtual tresult onKeyUp(char16 key, int16 keyCode, int16 modifiers) = 0;
    virtual tresult getSize(ViewRect* size) = 0;
    // The host has resized the view's window.
    virtual tresult onSize(ViewRect* newSize) = 0;
    virtual tresult onFocus(TBool state) = 0;
    // The host's side of the window; null when the host lets go of the view.
    virtual tresult setFrame(IPlugFrame* frame) = 0;
    virtual tresult canResize() = 0;
    // Turns a size the host proposes into one the view accepts.
    virtual tresult checkSizeConstraint(ViewRect* rect) = 0;

    static constexpr FUID iid{0x5BC32507, 0xD06049EA, 0xA6151B52, 0x2B755B29};

protected:
    ~IPlugView() = default;
};

class IPlugFrame : public FUnknown {
public:
    // The view asks for a new size of its window. The host may close the
    // view while it answers.
    virtual tresult resizeView(IPlugView* view, ViewRect* newSize) = 0;

    static constexpr FUID iid{0x367FAF01, 0xAFA94693, 0x8D4DA2A0, 0xED0882A3};

protected:
    ~IPlugFrame() = default;
};

}  // namespace Steinberg
