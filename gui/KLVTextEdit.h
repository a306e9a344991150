// A text the user edits in the engine's popup field: the preset bar's name
// editor. Kind 11; its twin is the engine's text edit view, which stores a
// confirmed text here as setText does before it reports the end of editing.
#pragma once

#include "KLVTextControl.h"

class KLVTextEdit : public KLVTextControl {
public:
    KLVTextEdit(const KLVRect& rect, int32_t tag, KLVBitmap* bitmap, int32_t align);
    ~KLVTextEdit() override;

    // The old text goes to previousText and the new one (at most 255 bytes,
    // cut at a character boundary; null is "") to text. Either buffer may be
    // the argument.
    void setText(const char* newText);

    char previousText[kTextBufferSize] = {};
    // How the last editing ended: true when it was cancelled (Escape, or no
    // popup could open). The owner still hears of the end through the
    // editor's valueChanged for the control's tag, with text and
    // previousText as they were.
    bool editCancelled = false;

    // Optional popup settings, read once when the twin is made; null and a
    // negative weight mean not set.
    KLVColor* editFontColor = nullptr;
    KLVColor* selectionTextColor = nullptr;
    KLVColor* selectionBackColor = nullptr;
    KLVColor* caretColor = nullptr;
    float fontWeight = -1.0f;
    double editOffsetX = 0.0;
    double editOffsetY = 0.0;
};
