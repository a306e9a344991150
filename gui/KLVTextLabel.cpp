/*
 * Keeps the text in the control's own buffer, and passes it on to the twin view only when one
 * exists.
 */
#include "KLVTextLabel.h"

#include "KLVEngineView.h"
#include "KLVTextCut.h"

KLVTextLabel::KLVTextLabel(const KLVRect& rect, int32_t tag, KLVBitmap* bitmap, int32_t align)
    : KLVTextControl(rect, tag, bitmap, align, kKindTextLabel)
{
}

void KLVTextLabel::setText(const char* newText)
{
    if (!newText)
        newText = "";
    if (engineView)
        textTwin()->setText(newText);
    copyTextCut(text, kTextBufferSize - 1, newText);
}
