// A platform frame without a window: it draws into an image in memory, takes
// pointer, button and wheel events from its caller, and moves the timers'
// clock when told. Tests and the render tool see through it what a user
// would see and do what a user would do.
#pragma once

#include "CColor.h"
#include "IPlatformFrame.h"

#include <string>

struct _cairo_surface;

namespace VSTGUI {

class HeadlessPlatformFrame : public IPlatformFrame {
public:
    HeadlessPlatformFrame(IPlatformFrameCallback* frame, const CRect& size);
    ~HeadlessPlatformFrame() override;

    // IPlatformFrame
    PlatformType getPlatformType() const override { return PlatformType::kHeadless; }
    bool getGlobalPosition(CPoint& position) const override;
    bool setSize(const CRect& size) override;
    bool getSize(CRect& size) const override;
    // The host's window it stands in for takes any size, unless a test has
    // it refuse them.
    bool setParentSize(CCoord width, CCoord height) override;
    bool getCurrentMousePosition(CPoint& position) const override;
    bool getCurrentMouseButtons(CButtonState& buttons) const override;
    bool invalidRect(const CRect& rect) override;
    bool showTooltip(const CRect& rect, const char* utf8Text) override;
    bool hideTooltip() override;
    COffscreenContext* createOffscreenContext(CCoord width, CCoord height, double scaleFactor = 1.0) override;

    // A user's hand, in the frame's own pixels. `buttons` is the whole word
    // of the event (buttons and modifiers); the platform then reports the
    // same word as held, until the release.
    CMouseEventResult mouseDown(const CPoint& where, int32_t buttons);
    CMouseEventResult mouseMoved(const CPoint& where, int32_t buttons);
    CMouseEventResult mouseUp(const CPoint& where, int32_t buttons);
    CMouseEventResult mouseExited();
    bool wheel(const CPoint& where, float distance, int32_t buttons = 0);
    // A key pressed and released; 1 when a view used it.
    int32_t keyDown(VstKeyCode key);
    int32_t keyUp(VstKeyCode key);
    // The state the platform reports, without an event reaching the frame.
    void setCurrentMouse(const CPoint& where, int32_t buttons);
    // Where the frame stands on the screens: top-left origin of screen 0,
    // y downwards. (0, 0) unless set.
    void setGlobalPosition(const CPoint& position) { globalPosition = position; }
    // A host's window that keeps its size (no setParentSize takes), and the
    // size it has: the frame's first size until one is taken.
    void setParentResizable(bool resizable) { parentResizable = resizable; }
    CPoint getParentSize() const { return parentSize; }
    // Moves the clock of every running timer.
    void advanceTime(uint32_t milliseconds);

    // What the user sees: pixels without premultiplied alpha.
    CColor getPixel(int32_t x, int32_t y) const;
    bool writePNG(const char* path) const;
    int32_t getRedrawCount() const { return redrawCount; }
    bool isTooltipVisible() const { return tooltipVisible; }
    const std::string& getTooltipText() const { return tooltipText; }
    const CRect& getTooltipRect() const { return tooltipRect; }

private:
    void makeSurface();

    CRect size;
    CPoint parentSize;
    bool parentResizable = true;
    CPoint globalPosition;
    _cairo_surface* surface = nullptr;
    CPoint mousePosition{-1, -1};
    int32_t mouseButtons = 0;
    int32_t redrawCount = 0;
    std::string tooltipText;
    CRect tooltipRect;
    bool tooltipVisible = false;
};

}  // namespace VSTGUI
