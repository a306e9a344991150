// What the text label and the text edit share: a text of at most 255 bytes,
// its colour, font and horizontal alignment, and a font that follows the
// size factor. The controls draw nothing themselves: their twins (the
// engine's text views) take these settings when they are made and every
// later change at once, and the controls keep their own copy, so that a
// control can be set up before it is added to a container.
#pragma once

#include "KLVBaseControl.h"

#include <cstddef>

class KLVEngineTextEdit;
class KLVFont;

// 255 bytes of text and the terminating zero.
inline constexpr size_t kTextBufferSize = 256;

class KLVTextControl : public KLVBaseControl {
public:
    ~KLVTextControl() override;

    // Scales the rectangle as the base does and the font from the size it
    // had at the first change, so that factors do not accumulate. The new
    // font is plain; a base font without a name stays as it is.
    void setSizeFactor(double factor) override;

    void setFontColor(const KLVColor& color);
    // Null is ignored. The control holds one reference to its font.
    void setFont(KLVFont* newFont);

    char text[kTextBufferSize] = {};
    KLVColor fontColor{0xff, 0xff, 0xff, 0xff};
    KLVFont* font;
    int32_t align;  // 0 left, 1 centre, 2 right
    KLVFont* baseFont = nullptr;

    // The engine's text view, or null without a twin.
    KLVEngineTextEdit* textTwin() const;

protected:
    // Starts in the module's "Arial" 12.
    KLVTextControl(const KLVRect& rect, int32_t tag, KLVBitmap* bitmap, int32_t align, int32_t kind);
};
