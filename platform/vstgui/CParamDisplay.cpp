/*
 * Turns the control's value into text and draws it over an image or a filled back colour. Most
 * setters go through changeSetting, so setting an equal value causes no redraw; the font has its
 * own path because it is reference counted. Drawing is split into drawBack and drawPlatformText,
 * which subclasses can call with other images and texts.
 */
#include "CParamDisplay.h"

#include "CBitmap.h"

#include <cstdio>

namespace VSTGUI {

CParamDisplay::CParamDisplay(const CRect& size, CBitmap* background, int32_t style)
    : CParamDisplay(size, nullptr, -1, background, style)
{
}

CParamDisplay::CParamDisplay(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                             int32_t style)
    : CControl(size, listener, tag, background), style(style), font(getDefaultFont())
{
    // The default font is counted like one given to setFont, so the destructor can forget
    // whichever is held.
    font->remember();
}

CParamDisplay::~CParamDisplay()
{
    font->forget();
}

void CParamDisplay::setBackColor(const CColor& color)
{
    changeSetting(backColor, color);
}

void CParamDisplay::setFontColor(const CColor& color)
{
    changeSetting(fontColor, color);
}

void CParamDisplay::setFont(CFontDesc* newFont)
{
    if (!newFont)
        return;
    // In this order, so that a display given its own font keeps it.
    newFont->remember();
    font->forget();
    font = newFont;
    setDirty(true);
}

void CParamDisplay::setHoriAlign(CHoriTxtAlign align)
{
    changeSetting(horiTxtAlign, align);
}

void CParamDisplay::setStyle(int32_t newStyle)
{
    changeSetting(style, newStyle);
}

void CParamDisplay::setPrecision(uint8_t digits)
{
    changeSetting(precision, digits);
}

void CParamDisplay::valueToText(float displayed, char utf8String[256])
{
    // A function that returns true without writing then yields an empty text, not uninitialised
    // bytes.
    utf8String[0] = '\0';
    if (valueToString && valueToString(displayed, utf8String, this)) {
        // Ends the text even if the function filled all 256 bytes; the last one is lost.
        utf8String[255] = '\0';
        return;
    }
    // With precision 2, 0.5 becomes "0.50".
    std::snprintf(utf8String, 256, "%.*f", int(precision), double(displayed));
}

void CParamDisplay::draw(CDrawContext* context)
{
    if (style & kNoDrawStyle)
        return;
    drawBack(context);
    if (!(style & kNoTextStyle)) {
        char text[256];
        valueToText(value, text);
        drawPlatformText(context, text, getViewSize());
    }
    setDirty(false);
}

void CParamDisplay::drawBack(CDrawContext* context, CBitmap* newBack)
{
    // An image replaces the colour fill entirely, even where the image is transparent.
    if (CBitmap* image = newBack ? newBack : getBackground()) {
        image->draw(context, getViewSize());
        return;
    }
    if (backColor.alpha == 0)
        return;
    context->setFillColor(backColor);
    context->drawRect(getViewSize(), kDrawFilled);
}

void CParamDisplay::drawPlatformText(CDrawContext* context, const char* string, const CRect& size)
{
    if (!string || !*string)
        return;
    context->setFont(font);
    context->setFontColor(fontColor);
    context->drawString(string, size, horiTxtAlign, true);
}

}  // namespace VSTGUI
