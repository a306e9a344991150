// Reference-counted images and fonts of the engine. Each is made with a count
// of 1 that belongs to whoever asked for it; remember adds a reference and
// the forget of the last one deletes the object. Nobody deletes them directly.
#pragma once

#include "KLVGraphicsTypes.h"

class KLVBitmapPixelAcces;

class KLVResource {
public:
    virtual ~KLVResource() = default;
    virtual void remember() = 0;
    virtual void forget() = 0;
};

class KLVBitmap : public KLVResource {
public:
    // Pixels at scale 1; 0 without an image.
    virtual int32_t getWidth() = 0;
    virtual int32_t getHeight() = 0;
    // Count 1, owned by the caller; null when there is no image object.
    virtual KLVBitmapPixelAcces* createPixelAccess() = 0;
};

class KLVFont : public KLVResource {
public:
    virtual const char* getName() = 0;  // null without a font description
    virtual double getSize() = 0;       // points; 0.0 without a font description
};

// Pixel by pixel, row by row. Counted like a resource, through its own
// remember and forget.
class KLVBitmapPixelAcces {
public:
    virtual ~KLVBitmapPixelAcces() = default;
    virtual void remember() = 0;
    virtual void forget() = 0;
    virtual bool setPosition(uint32_t x, uint32_t y) = 0;  // false outside
    virtual bool next() = 0;                                // false past the last pixel
    virtual bool previous() = 0;                            // false before the first
    virtual uint32_t getPosX() = 0;
    virtual uint32_t getPosY() = 0;
    virtual void getColor(KLVColor& out) = 0;
    virtual void setColor(const KLVColor& color) = 0;
};
