/*
 * Draws a stored string where its base class would draw the value, and leaves back, font, colour
 * and alignment to that base.
 */
#include "CTextLabel.h"

namespace VSTGUI {

CTextLabel::CTextLabel(const CRect& size, const char* text, CBitmap* background, int32_t style)
    : CTextLabel(size, nullptr, -1, text, background, style)
{
}

// Null is replaced here because a std::string must not be built from a null pointer.
CTextLabel::CTextLabel(const CRect& size, IControlListener* listener, int32_t tag, const char* newText,
                       CBitmap* background, int32_t style)
    : CParamDisplay(size, listener, tag, background, style), text(newText ? newText : "")
{
}

void CTextLabel::setText(const char* newText)
{
    // Copied before it replaces the text, which it may point into.
    std::string copy = newText ? newText : "";
    // An equal text is dropped early, so repeated updates cost no redraw.
    if (copy == text)
        return;
    text.swap(copy);
    setDirty(true);
}

void CTextLabel::draw(CDrawContext* context)
{
    if (!(style & kNoDrawStyle)) {
        drawBack(context);
        if (!(style & kNoTextStyle))
            drawPlatformText(context, truncatedText.empty() ? text.c_str() : truncatedText.c_str(), getViewSize());
    }
    // Cleared even when the style suppresses drawing, as nothing is then left to draw.
    setDirty(false);
}

CTextEdit::CTextEdit(const CRect& size, IControlListener* listener, int32_t tag, const char* text,
                     CBitmap* background, int32_t style)
    : CTextLabel(size, listener, tag, text, background, style)
{
}

}  // namespace VSTGUI
