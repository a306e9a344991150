// A static text: the product editor's value labels and rear-panel texts.
// Kind 10; its twin is the engine's text label view.
#pragma once

#include "KLVTextControl.h"

class KLVTextLabel : public KLVTextControl {
public:
    // The text views show no image; `bitmap` may be null.
    KLVTextLabel(const KLVRect& rect, int32_t tag, KLVBitmap* bitmap, int32_t align);

    // At most 255 bytes are kept, cut at a character boundary; null is "".
    void setText(const char* newText);
};
