/*
 * Gives a drawing context a bitmap of its own by making the image, wrapping it in a bitmap and
 * opening cairo on its surface, in that order.
 */
#include "COffscreenContext.h"

#include "CBitmap.h"

#include <cairo.h>

#include <cmath>

namespace VSTGUI {

COffscreenContext* COffscreenContext::create(const CPoint& size, double scaleFactor)
{
    // The negated comparisons also refuse NaN, which a plain "less than" test would let through.
    if (!(size.x >= 1.0) || !(size.y >= 1.0) || !(scaleFactor > 0.0))
        return nullptr;
    // Rounded up to keep a partly covered last pixel: 10.5 wide at scale 1.5 is 15.75, so 16
    // pixels.
    IPlatformBitmap* image = IPlatformBitmap::create(CPoint(std::ceil(size.x * scaleFactor), std::ceil(size.y * scaleFactor)));
    if (!image)
        return nullptr;
    image->setScaleFactor(scaleFactor);
    auto* bitmap = new CBitmap(CResourceDescription(-1));
    bitmap->setPlatformBitmap(image);
    image->forget();
    return new COffscreenContext(bitmap, cairo_create(image->getSurface()), scaleFactor);
}

COffscreenContext::COffscreenContext(CBitmap* bitmap, cairo_t* cairo, double scaleFactor)
    : CDrawContext(cairo, CRect(0, 0, bitmap->getWidth(), bitmap->getHeight()), scaleFactor), bitmap(bitmap)
{
}

COffscreenContext::~COffscreenContext()
{
    // Drawing ends while the bitmap is still held, because cairo draws on its surface.
    endDraw();
    bitmap->forget();
}

CCoord COffscreenContext::getWidth() const
{
    return bitmap->getWidth();
}

CCoord COffscreenContext::getHeight() const
{
    return bitmap->getHeight();
}

}  // namespace VSTGUI
