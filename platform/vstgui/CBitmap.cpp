/*
 * Decodes or creates pixel images on cairo surfaces and gives access to single pixels. Whatever
 * the source, an image ends up as ARGB32, which lets the pixel access treat each pixel as one
 * 32-bit word. Platform bitmaps own their surface, bitmaps share platform bitmaps by reference
 * count, and a pixel access holds both while it works on the raw memory. That memory is flushed
 * before direct access, and cairo is told of writes when the access is destroyed.
 */
#include "CBitmap.h"

#include "CDrawContext.h"

#include <cairo.h>

#include <cstring>

namespace VSTGUI {

namespace {

// A cursor over the caller's bytes, which are not copied; it is needed only while the decoder
// runs.
struct PngReader {
    const uint8_t* data;
    uint32_t size;
    uint32_t position = 0;
};

cairo_status_t readPngBytes(void* closure, unsigned char* out, unsigned int length)
{
    auto* reader = static_cast<PngReader*>(closure);
    // position never passes size, so the subtraction cannot wrap, whereas adding length to
    // position could overflow. A short read fails as a whole and copies nothing.
    if (length > reader->size - reader->position)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, reader->data + reader->position, length);
    reader->position += length;
    return CAIRO_STATUS_SUCCESS;
}

uint8_t premultiply(uint8_t value, uint8_t alpha)
{
    // Adding 127 rounds to the nearest value: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
    return uint8_t((value * alpha + 127) / 255);
}

uint8_t unpremultiply(uint8_t value, uint8_t alpha)
{
    // At alpha 0 the colour is lost and a division would fail, so black is returned.
    if (alpha == 0)
        return 0;
    // Half of alpha is added for rounding. The round trip can lose a step: 200 at alpha 128 is
    // stored as 100 and read back as (25500 + 64) / 128 = 199.
    const unsigned result = (value * 255u + alpha / 2) / alpha;
    // A stored colour larger than its alpha would exceed a byte: 200 at alpha 100 gives 510, which
    // is capped at 255.
    return uint8_t(result > 255 ? 255 : result);
}

}  // namespace

// --- IPlatformBitmap ---

IPlatformBitmap::IPlatformBitmap(cairo_surface_t* surface)
    : surface(surface),
      width(cairo_image_surface_get_width(surface)),
      height(cairo_image_surface_get_height(surface))
{
}

IPlatformBitmap::~IPlatformBitmap()
{
    cairo_surface_destroy(surface);
}

IPlatformBitmap* IPlatformBitmap::createFromMemory(const void* data, uint32_t size)
{
    if (!data || size == 0)
        return nullptr;
    PngReader reader{static_cast<const uint8_t*>(data), size};
    cairo_surface_t* decoded = cairo_image_surface_create_from_png_stream(readPngBytes, &reader);
    // On failure cairo returns a surface in an error state rather than null, so the status is
    // checked and the surface still has to be destroyed.
    if (cairo_surface_status(decoded) != CAIRO_STATUS_SUCCESS || cairo_image_surface_get_width(decoded) < 1 ||
        cairo_image_surface_get_height(decoded) < 1) {
        cairo_surface_destroy(decoded);
        return nullptr;
    }
    // Every image is kept as ARGB32, so that pixel access has one layout.
    if (cairo_image_surface_get_format(decoded) != CAIRO_FORMAT_ARGB32) {
        cairo_surface_t* converted = cairo_image_surface_create(
            CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(decoded), cairo_image_surface_get_height(decoded));
        cairo_t* cr = cairo_create(converted);
        cairo_set_source_surface(cr, decoded, 0, 0);
        // The source operator replaces the target pixels, alpha included, instead of blending over
        // them.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(decoded);
        decoded = converted;
    }
    // The new object takes over the surface and destroys it in its destructor. The caller gets the
    // first reference.
    return new IPlatformBitmap(decoded);
}

IPlatformBitmap* IPlatformBitmap::create(const CPoint& size)
{
    // Fractions are cut off, so 10.9 becomes 10 pixels and 0.5 becomes 0, which is refused.
    const int w = int(size.x);
    const int h = int(size.y);
    if (w < 1 || h < 1)
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // cairo clears new image surfaces; say so rather than rely on it.
    cairo_surface_flush(surface);
    // Whole rows are cleared by stride, which may be more than four bytes times the width.
    std::memset(cairo_image_surface_get_data(surface), 0, size_t(cairo_image_surface_get_stride(surface)) * h);
    cairo_surface_mark_dirty(surface);
    return new IPlatformBitmap(surface);
}

int32_t IPlatformBitmap::getBytesPerRow() const
{
    return cairo_image_surface_get_stride(surface);
}

uint8_t* IPlatformBitmap::getPixelData()
{
    // Drawing that cairo has not yet finished must reach memory before the bytes are read or
    // changed directly.
    cairo_surface_flush(surface);
    return cairo_image_surface_get_data(surface);
}

void IPlatformBitmap::pixelDataChanged()
{
    cairo_surface_mark_dirty(surface);
}

// --- CBitmap ---

CBitmap::CBitmap(const CResourceDescription& description) : description(description) {}

CBitmap::CBitmap(CCoord width, CCoord height) : description(-1)
{
    // setPlatformBitmap takes its own reference, so the one from create is given back. If create
    // fails, the bitmap stays without an image and its size reads as 0.
    if (IPlatformBitmap* blank = IPlatformBitmap::create(CPoint(width, height))) {
        setPlatformBitmap(blank);
        blank->forget();
    }
}

CBitmap::~CBitmap()
{
    setPlatformBitmap(nullptr);
}

CCoord CBitmap::getWidth() const
{
    if (!platformBitmap || platformBitmap->getScaleFactor() <= 0)
        return 0;
    // The result is in drawing units: 200 pixels at a scale factor of 2 are 100 wide.
    return platformBitmap->getSize().x / platformBitmap->getScaleFactor();
}

CCoord CBitmap::getHeight() const
{
    if (!platformBitmap || platformBitmap->getScaleFactor() <= 0)
        return 0;
    return platformBitmap->getSize().y / platformBitmap->getScaleFactor();
}

void CBitmap::setPlatformBitmap(IPlatformBitmap* bitmap)
{
    // The new image is remembered before the old one is forgotten, so setting the image already
    // held cannot delete it in between.
    if (bitmap)
        bitmap->remember();
    if (platformBitmap)
        platformBitmap->forget();
    platformBitmap = bitmap;
}

void CBitmap::draw(CDrawContext* context, const CRect& rect, const CPoint& offset, float alpha)
{
    if (context)
        context->drawBitmap(this, rect, offset, alpha);
}

// --- CBitmapPixelAccess ---

CBitmapPixelAccess* CBitmapPixelAccess::create(CBitmap* bitmap, bool alphaPremultiplied)
{
    if (!bitmap || !bitmap->getPlatformBitmap())
        return nullptr;
    return new CBitmapPixelAccess(bitmap, bitmap->getPlatformBitmap(), alphaPremultiplied);
}

CBitmapPixelAccess::CBitmapPixelAccess(CBitmap* bitmap, IPlatformBitmap* platformBitmap, bool alphaPremultiplied)
    : bitmap(bitmap),
      platformBitmap(platformBitmap),
      data(platformBitmap->getPixelData()),
      bytesPerRow(platformBitmap->getBytesPerRow()),
      width(uint32_t(platformBitmap->getSize().x)),
      height(uint32_t(platformBitmap->getSize().y)),
      premultiplied(alphaPremultiplied)
{
    // Both are held because the bitmap may be given another image meanwhile; data must keep
    // pointing into the one it was taken from.
    bitmap->remember();
    platformBitmap->remember();
}

CBitmapPixelAccess::~CBitmapPixelAccess()
{
    // This must come before forget, which may delete the image.
    if (changed)
        platformBitmap->pixelDataChanged();
    platformBitmap->forget();
    bitmap->forget();
}

bool CBitmapPixelAccess::setPosition(uint32_t newX, uint32_t newY)
{
    // A position outside the image is refused and the current one is kept. Both values are
    // unsigned, so there is no lower bound to test.
    if (newX >= width || newY >= height)
        return false;
    x = newX;
    y = newY;
    return true;
}

bool CBitmapPixelAccess::operator++()
{
    // In an image 3 wide and 2 high, (2,0) is followed by (0,1). At (2,1) the position stays and
    // false ends the loop.
    if (x + 1 < width) {
        ++x;
        return true;
    }
    if (y + 1 < height) {
        x = 0;
        ++y;
        return true;
    }
    return false;
}

bool CBitmapPixelAccess::operator--()
{
    // The coordinates are unsigned, so zero is tested before subtracting; at (0,0) nothing moves.
    if (x > 0) {
        --x;
        return true;
    }
    if (y > 0) {
        x = width - 1;
        --y;
        return true;
    }
    return false;
}

uint32_t* CBitmapPixelAccess::currentPixel() const
{
    // The row offset is in bytes and is added before the cast; x then steps in whole pixels of
    // four bytes.
    return reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(bytesPerRow)) + x;
}

void CBitmapPixelAccess::getColor(CColor& color) const
{
    const uint32_t pixel = *currentPixel();
    color.alpha = uint8_t(pixel >> 24);
    color.red = uint8_t(pixel >> 16);
    color.green = uint8_t(pixel >> 8);
    color.blue = uint8_t(pixel);
    // Alpha is unpacked first because the division needs it.
    if (!premultiplied) {
        color.red = unpremultiply(color.red, color.alpha);
        color.green = unpremultiply(color.green, color.alpha);
        color.blue = unpremultiply(color.blue, color.alpha);
    }
}

void CBitmapPixelAccess::setColor(const CColor& color)
{
    // Alpha is stored as given in both modes; only the colours may be scaled by it.
    CColor stored = color;
    if (!premultiplied) {
        stored.red = premultiply(color.red, color.alpha);
        stored.green = premultiply(color.green, color.alpha);
        stored.blue = premultiply(color.blue, color.alpha);
    }
    *currentPixel() = (uint32_t(stored.alpha) << 24) | (uint32_t(stored.red) << 16) | (uint32_t(stored.green) << 8) |
                      uint32_t(stored.blue);
    changed = true;
}

}  // namespace VSTGUI
