/*
 * Keeps the current and the last text in two fixed buffers and hands each new text to the twin
 * view first, when there is one.
 */
#include "KLVTextEdit.h"

#include "KLVEngineView.h"
#include "KLVTextCut.h"

#include <cstring>

KLVTextEdit::KLVTextEdit(const KLVRect& rect, int32_t tag, KLVBitmap* bitmap, int32_t align)
    : KLVTextControl(rect, tag, bitmap, align, kKindTextEdit)
{
}

KLVTextEdit::~KLVTextEdit()
{
    // The colours belong to this control; deleting one that was never set does nothing.
    delete editFontColor;
    delete selectionTextColor;
    delete selectionBackColor;
    delete caretColor;
}

void KLVTextEdit::setText(const char* newText)
{
    if (!newText)
        newText = "";
    if (engineView)
        textTwin()->setText(newText);
    // Taken before either buffer changes, since it may be one of them.
    char incoming[kTextBufferSize];
    copyTextCut(incoming, kTextBufferSize - 1, newText);
    std::memcpy(previousText, text, kTextBufferSize);
    std::memcpy(text, incoming, kTextBufferSize);
}
