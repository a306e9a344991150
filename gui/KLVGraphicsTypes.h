// The value types the GUI framework and the graphics engine share. Rectangles
// and points are doubles in pixels of the unzoomed editor, colours four bytes
// red, green, blue, alpha; each has the engine's own layout, so the engine
// copies them unchanged.
#pragma once

#include <cstdint>

struct KLVRect {
    double left = 0;
    double top = 0;
    double right = 0;   // width = right - left
    double bottom = 0;  // height = bottom - top
};

struct KLVPoint {
    double x = 0;
    double y = 0;
};

struct KLVColor {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 0;
};

// The button word: the toolkit's button and modifier bits. Controls receive
// it masked with kButtonWordMask.
enum KLVButtonBits : int32_t {
    kKLVLeftButton = 0x2,
    kKLVMiddleButton = 0x4,
    kKLVRightButton = 0x8,
    kKLVShift = 0x10,
    kKLVCommand = 0x20,
    kKLVOption = 0x40,
    kKLVControl = 0x80,
    kKLVButton4 = 0x100,
    kKLVButton5 = 0x200,
    kKLVDoubleClick = 0x400,
};
inline constexpr int32_t kButtonWordMask = 0x7fe;

// What the controls' mouse handlers answer.
enum KLVMouseResult : int32_t {
    kKLVMouseHandled = 1,          // keeps the move and up events of this press
    kKLVMouseNotHandled = 2,
    kKLVMouseHandledNoMoves = 3,   // handled, no further move or up events
    kKLVMouseGestureDone = 4,      // no further events of this gesture
};

// Shapes: any other value draws nothing.
enum KLVDrawStyle : int32_t {
    kKLVDrawStroked = 0,  // the frame colour
    kKLVDrawFilled = 1,   // the fill colour
    kKLVDrawFilledAndStroked = 2,
};

enum KLVTextAlign : int32_t {
    kKLVAlignLeft = 0,
    kKLVAlignCentre = 1,
    kKLVAlignRight = 2,
};
