// Images: the platform bitmap holds the pixels (32-bit premultiplied ARGB in
// native byte order), a bitmap shows one platform bitmap at its scale factor,
// and a pixel access reads and writes one pixel at a time.
#pragma once

#include "CBaseObject.h"
#include "CColor.h"
#include "CGeometry.h"

struct _cairo_surface;

namespace VSTGUI {

class CDrawContext;

class IPlatformBitmap : public CBaseObject {
public:
    // Decodes PNG bytes; null when they are not a PNG image that decodes.
    static IPlatformBitmap* createFromMemory(const void* data, uint32_t size);
    // A blank image, every byte zero (fully transparent black); null for a
    // size below one pixel.
    static IPlatformBitmap* create(const CPoint& size);

    ~IPlatformBitmap() override;

    CPoint getSize() const { return {double(width), double(height)}; }
    double getScaleFactor() const { return scaleFactor; }
    void setScaleFactor(double factor) { scaleFactor = factor; }

    int32_t getBytesPerRow() const;
    uint8_t* getPixelData();  // flushed for direct access
    void pixelDataChanged();  // direct writes are done

    _cairo_surface* getSurface() const { return surface; }

private:
    explicit IPlatformBitmap(_cairo_surface* surface);

    _cairo_surface* surface;
    int32_t width;
    int32_t height;
    double scaleFactor = 1.0;
};

class CResourceDescription {
public:
    enum Type { kIntegerType, kStringType };

    CResourceDescription(int32_t id) : type(kIntegerType), id(id) {}
    CResourceDescription(const char* name) : type(kStringType), name(name) {}

    Type type;
    int32_t id = -1;
    const char* name = nullptr;
};

class CBitmap : public CBaseObject {
public:
    // There is no resource folder here: a bitmap made from a description
    // loads nothing; its owner gives it a platform bitmap.
    explicit CBitmap(const CResourceDescription& description);
    CBitmap(CCoord width, CCoord height);
    ~CBitmap() override;

    // The platform size over the scale factor; 0 without a platform bitmap.
    CCoord getWidth() const;
    CCoord getHeight() const;

    IPlatformBitmap* getPlatformBitmap() const { return platformBitmap; }
    // Remembers the new one, forgets the old one.
    void setPlatformBitmap(IPlatformBitmap* bitmap);

    const CResourceDescription& getResourceDescription() const { return description; }

    // Copies the region that starts at `offset` into `rect`, unscaled and
    // clipped to `rect`: a filmstrip shows one frame by its offset.
    virtual void draw(CDrawContext* context, const CRect& rect, const CPoint& offset = CPoint(), float alpha = 1.0f);

private:
    CResourceDescription description;
    IPlatformBitmap* platformBitmap = nullptr;
};

class CBitmapPixelAccess : public CBaseObject {
public:
    // Null when the bitmap has no platform bitmap. With premultiplied alpha
    // the colours are the stored bytes; without, they are divided by alpha
    // on reading and multiplied on writing.
    static CBitmapPixelAccess* create(CBitmap* bitmap, bool alphaPremultiplied = true);
    // Writes reach the bitmap's image when the access is released.
    ~CBitmapPixelAccess() override;

    bool setPosition(uint32_t x, uint32_t y);
    bool operator++();  // next pixel, row by row; false past the last
    bool operator--();  // previous pixel; false before the first
    uint32_t getX() const { return x; }
    uint32_t getY() const { return y; }
    void getColor(CColor& color) const;
    void setColor(const CColor& color);

    uint32_t getBitmapWidth() const { return width; }
    uint32_t getBitmapHeight() const { return height; }

private:
    CBitmapPixelAccess(CBitmap* bitmap, IPlatformBitmap* platformBitmap, bool alphaPremultiplied);
    uint32_t* currentPixel() const;

    CBitmap* bitmap;
    IPlatformBitmap* platformBitmap;
    uint8_t* data;
    int32_t bytesPerRow;
    uint32_t width;
    uint32_t height;
    uint32_t x = 0;
    uint32_t y = 0;
    bool premultiplied;
    bool changed = false;
};

}  // namespace VSTGUI
