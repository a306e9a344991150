/*
 * Stands in for a window without any desktop: the frame is drawn into a cairo image in memory, and
 * input comes from method calls. Each press, move, release or wheel call first records the mouse
 * state and then forwards the event, so a handler that asks for the position during the event gets
 * the new one. Redraws happen at once inside the invalidation call, and the resulting pixels can
 * be read back or written as a PNG. Without a frame, events are reported as not handled.
 */
#include "HeadlessPlatformFrame.h"

#include "COffscreenContext.h"
#include "PlatformDrawing.h"
#include "TimerClock.h"

#include <cairo.h>

#include <cmath>

namespace VSTGUI {

HeadlessPlatformFrame::HeadlessPlatformFrame(IPlatformFrameCallback* frame, const CRect& size)
    : IPlatformFrame(frame), size(size), parentSize(size.getSize())
{
    makeSurface();
}

HeadlessPlatformFrame::~HeadlessPlatformFrame()
{
    cairo_surface_destroy(surface);
}

// Replaces the image with a blank one and does not redraw, so what was drawn is gone until the
// next invalidation. The pointer must be null or a live surface on entry, since whatever it holds
// is destroyed.
void HeadlessPlatformFrame::makeSurface()
{
    if (surface)
        cairo_surface_destroy(surface);
    // Rounded up so that a fractional edge still has a pixel: 100.2 becomes 101. An empty size
    // gives one pixel.
    const int width = std::max(1, int(std::ceil(size.getWidth())));
    const int height = std::max(1, int(std::ceil(size.getHeight())));
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
}

bool HeadlessPlatformFrame::getGlobalPosition(CPoint& position) const
{
    position = globalPosition;
    return true;
}

bool HeadlessPlatformFrame::setSize(const CRect& newSize)
{
    size = newSize;
    makeSurface();
    return true;
}

bool HeadlessPlatformFrame::setParentSize(CCoord width, CCoord height)
{
    // A refusal leaves the recorded parent size alone; success changes only that size, not the
    // frame's own or its image.
    if (!parentResizable)
        return false;
    parentSize = CPoint(width, height);
    return true;
}

bool HeadlessPlatformFrame::getSize(CRect& outSize) const
{
    outSize = size;
    return true;
}

bool HeadlessPlatformFrame::getCurrentMousePosition(CPoint& position) const
{
    position = mousePosition;
    return true;
}

bool HeadlessPlatformFrame::getCurrentMouseButtons(CButtonState& buttons) const
{
    buttons = CButtonState(mouseButtons);
    return true;
}

bool HeadlessPlatformFrame::invalidRect(const CRect& rect)
{
    if (!frame)
        return false;
    // The bounds start at 0, 0 whatever the origin of the frame's size, because the image holds
    // the frame alone.
    redrawFrameRegion(*frame, surface, CRect(0, 0, size.getWidth(), size.getHeight()), rect);
    ++redrawCount;
    return true;
}

bool HeadlessPlatformFrame::showTooltip(const CRect& rect, const char* utf8Text)
{
    tooltipText = utf8Text ? utf8Text : "";
    tooltipRect = rect;
    tooltipVisible = true;
    return true;
}

bool HeadlessPlatformFrame::hideTooltip()
{
    // Text and rectangle stay, so the last tooltip can still be examined after it is hidden.
    tooltipVisible = false;
    return true;
}

COffscreenContext* HeadlessPlatformFrame::createOffscreenContext(CCoord width, CCoord height, double scaleFactor)
{
    return COffscreenContext::create(CPoint(width, height), scaleFactor);
}

CMouseEventResult HeadlessPlatformFrame::mouseDown(const CPoint& where, int32_t buttons)
{
    mousePosition = where;
    mouseButtons = buttons;
    if (!frame)
        return kMouseEventNotHandled;
    // The frame gets a copy, so the recorded position stays the same whatever the callback does
    // with its point.
    CPoint point = where;
    return frame->platformOnMouseDown(point, CButtonState(buttons));
}

CMouseEventResult HeadlessPlatformFrame::mouseMoved(const CPoint& where, int32_t buttons)
{
    mousePosition = where;
    mouseButtons = buttons;
    if (!frame)
        return kMouseEventNotHandled;
    CPoint point = where;
    return frame->platformOnMouseMoved(point, CButtonState(buttons));
}

CMouseEventResult HeadlessPlatformFrame::mouseUp(const CPoint& where, int32_t buttons)
{
    mousePosition = where;
    // Modifiers stay as they were; the released buttons go.
    mouseButtons = buttons & ~kMouseButtonsMask & ~kDoubleClick;
    if (!frame)
        return kMouseEventNotHandled;
    CPoint point = where;
    // The event still names the released button, though the recorded state has dropped it:
    // releasing left with shift held records shift alone and forwards both.
    return frame->platformOnMouseUp(point, CButtonState(buttons));
}

CMouseEventResult HeadlessPlatformFrame::mouseExited()
{
    if (!frame)
        return kMouseEventNotHandled;
    // Leaving carries no position of its own, so the last recorded one is sent.
    CPoint point = mousePosition;
    return frame->platformOnMouseExited(point, CButtonState(mouseButtons));
}

bool HeadlessPlatformFrame::wheel(const CPoint& where, float distance, int32_t buttons)
{
    // Only the position is recorded here; the button state stays that of the last call that set
    // it.
    mousePosition = where;
    if (!frame)
        return false;
    return frame->platformOnMouseWheel(where, kMouseWheelAxisY, distance, CButtonState(buttons));
}

int32_t HeadlessPlatformFrame::keyDown(VstKeyCode key)
{
    return frame ? frame->platformOnKeyDown(key) : -1;
}

int32_t HeadlessPlatformFrame::keyUp(VstKeyCode key)
{
    return frame ? frame->platformOnKeyUp(key) : -1;
}

void HeadlessPlatformFrame::setCurrentMouse(const CPoint& where, int32_t buttons)
{
    // No event is sent: this changes just what the frame finds when it asks for the mouse.
    mousePosition = where;
    mouseButtons = buttons;
}

void HeadlessPlatformFrame::advanceTime(uint32_t milliseconds)
{
    TimerClock::advance(milliseconds);
}

CColor HeadlessPlatformFrame::getPixel(int32_t x, int32_t y) const
{
    // Pending drawing must reach the memory before it is read directly.
    cairo_surface_flush(surface);
    if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface) || y >= cairo_image_surface_get_height(surface))
        return CColor(0, 0, 0, 0);
    // The stride counts bytes and may include padding, so the row is found in bytes before the
    // cast to pixels.
    const auto* row = cairo_image_surface_get_data(surface) + size_t(y) * cairo_image_surface_get_stride(surface);
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
    const uint8_t alpha = uint8_t(pixel >> 24);
    auto channel = [alpha](uint32_t value) {
        // Cairo stores colours multiplied by alpha; this divides it out, rounding to nearest. With
        // alpha 128 a stored 64 gives (16320 + 64) / 128 = 128. Alpha 0 would divide by zero, so
        // it gives 0.
        return alpha ? uint8_t(std::min(255u, (value * 255u + alpha / 2) / alpha)) : uint8_t(0);
    };
    return CColor(channel((pixel >> 16) & 0xff), channel((pixel >> 8) & 0xff), channel(pixel & 0xff), alpha);
}

bool HeadlessPlatformFrame::writePNG(const char* path) const
{
    cairo_surface_flush(surface);
    // A null path or a failed write gives false.
    return path && cairo_surface_write_to_png(surface, path) == CAIRO_STATUS_SUCCESS;
}

}  // namespace VSTGUI
