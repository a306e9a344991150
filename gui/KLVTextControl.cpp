/*
 * Keeps font references balanced while a text control's look changes: font, when set, carries one
 * reference through the constructor, setFont and setSizeFactor, baseFont carries a separate one,
 * and the destructor gives back both.
 */
#include "KLVTextControl.h"

#include "KLVEngineModule.h"
#include "KLVEngineView.h"
#include "KLVGuiGlobals.h"
#include "KLVResource.h"

KLVTextControl::KLVTextControl(const KLVRect& rect, int32_t tag, KLVBitmap* bitmap, int32_t align, int32_t kind)
    : KLVBaseControl(bitmap, rect, tag, kind), font(gFontArial12), align(align)
{
    // The font comes from a shared global, so the control needs a reference of its own to forget
    // later.
    if (font)
        font->remember();
}

KLVTextControl::~KLVTextControl()
{
    if (font)
        font->forget();
    if (baseFont)
        baseFont->forget();
}

KLVEngineTextEdit* KLVTextControl::textTwin() const
{
    // The twin of a text control is always a text view.
    return static_cast<KLVEngineTextEdit*>(engineView);
}

void KLVTextControl::setFontColor(const KLVColor& color)
{
    if (engineView)
        textTwin()->setFontColor(color);
    fontColor = color;
}

void KLVTextControl::setFont(KLVFont* newFont)
{
    if (!newFont)
        return;
    // In this order, so that a control given its own font keeps it.
    newFont->remember();
    if (font)
        font->forget();
    font = newFont;
    if (engineView)
        textTwin()->setFont(newFont);
}

void KLVTextControl::setSizeFactor(double factor)
{
    KLVBaseControl::setSizeFactor(factor);
    // Taken once only: a 12-point font scaled by 1.5 and then by 2.0 becomes 18 and then 24
    // points, not 36.
    if (!baseFont && font) {
        baseFont = font;
        baseFont->remember();
    }
    if (!baseFont || !baseFont->getName())
        return;
    KLVFont* scaled = createFont(baseFont->getName(), 0, baseFont->getSize() * factor);
    if (font)
        font->forget();
    font = scaled;  // the creation reference
    if (engineView)
        textTwin()->setFont(scaled);
}
