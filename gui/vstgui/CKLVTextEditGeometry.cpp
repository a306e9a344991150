#include "CKLVTextEditGeometry.h"

namespace Veltrane {

namespace {

// The screen list's values are compared as single-precision numbers.
double single(double value)
{
    return double(float(value));
}

}  // namespace

std::optional<KLVPopupScreen> choosePopupScreen(const std::vector<NSRect>& screens,
                                                const VSTGUI::CPoint& globalPosition, const VSTGUI::CRect& frameSize)
{
    if (screens.empty())
        return std::nullopt;
    const double topOfScreen0 = single(screens.front().size.height);
    const auto originOf = [topOfScreen0](const NSRect& screen) {
        return NSPoint{single(screen.origin.x), topOfScreen0 - single(screen.origin.y)};
    };
    KLVPopupScreen chosen{screens.front(), originOf(screens.front())};
    const double centreX = globalPosition.x + 0.5 * frameSize.getWidth();
    const double centreY = globalPosition.y + 0.5 * frameSize.getHeight();
    for (const NSRect& screen : screens) {
        const double x = single(screen.origin.x);
        const double y = single(screen.origin.y);
        const double width = single(screen.size.width);
        const double height = single(screen.size.height);
        // The centre's y grows downwards from the top of screen 0.
        if (centreX >= x && topOfScreen0 - y >= centreY && x + width >= centreX &&
            centreY >= topOfScreen0 - (y + height))
            chosen = {screen, originOf(screen)};
    }
    return chosen;
}

NSRect popupFieldRect(const VSTGUI::CPoint& viewTopLeftInFrame, const VSTGUI::CPoint& editOffset,
                      double viewWidth, double viewHeight, double fontSize, double zoom)
{
    const float centring = (float(viewHeight) - float(fontSize) - 5.0f) * 0.5f;
    return NSMakeRect(zoom * (viewTopLeftInFrame.x + editOffset.x),
                      zoom * (viewTopLeftInFrame.y + editOffset.y + double(centring)), zoom * viewWidth,
                      zoom * (fontSize + 5.0));
}

NSPoint frameTopLeftInWindow(const VSTGUI::CPoint& globalPosition, const NSPoint& screenOrigin)
{
    return {globalPosition.x - screenOrigin.x, screenOrigin.y - globalPosition.y};
}

NSFontTraitMask popupFontTraits(int32_t style)
{
    switch (style) {
    case 2: return NSBoldFontMask;
    case 4: return NSItalicFontMask;
    case 8: return 0x100;
    // Any other style, plain included, asks for 0x400: traits are a mask,
    // not a face, and the lookup honours only bold and italic.
    default: return 0x400;
    }
}

}  // namespace Veltrane
