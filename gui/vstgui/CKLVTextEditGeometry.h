// Where the popup text window of a text edit opens: which screen it covers,
// where its field lies over the view, and which face the font manager is
// asked for. Screens are AppKit's (origin bottom-left, y upwards); the
// frame's global position is the platform frame's (origin top-left of
// screen 0, y downwards).
#pragma once

#include "CGeometry.h"
#include "NSFont.h"
#include "NSGeometry.h"

#include <optional>
#include <vector>

namespace Veltrane {

struct KLVPopupScreen {
    NSRect frame;   // the screen the popup covers
    NSPoint origin; // (x, H0 - y) of that screen: its top-left corner in the frame's terms
};

// The last screen that holds the centre of the frame (globalPosition,
// size), else screen 0; none without screens.
std::optional<KLVPopupScreen> choosePopupScreen(const std::vector<NSRect>& screens,
                                                const VSTGUI::CPoint& globalPosition, const VSTGUI::CRect& frameSize);

// The field over a view in zoomed frame pixels, origin top-left, as
// (x, y, width, height): the view's width, fontSize + 5 high and centred
// vertically on the view, moved by the edit offset, all scaled by zoom.
NSRect popupFieldRect(const VSTGUI::CPoint& viewTopLeftInFrame, const VSTGUI::CPoint& editOffset,
                      double viewWidth, double viewHeight, double fontSize, double zoom);

// The frame's top-left corner in the popup window's own coordinates.
NSPoint frameTopLeftInWindow(const VSTGUI::CPoint& globalPosition, const NSPoint& screenOrigin);

// The font manager's trait mask for a font of this toolkit style.
NSFontTraitMask popupFontTraits(int32_t style);

}  // namespace Veltrane
