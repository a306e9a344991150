// A draw context on an image of its own: whatever is drawn into it stays in
// its bitmap, which views can then draw like any other bitmap.
#pragma once

#include "CDrawContext.h"

namespace VSTGUI {

class CBitmap;

class COffscreenContext : public CDrawContext {
public:
    // Count 1, owned by the caller; null for a size below one pixel.
    static COffscreenContext* create(const CPoint& size, double scaleFactor = 1.0);
    ~COffscreenContext() override;

    // Owned by the context; remember it to keep it beyond the context.
    CBitmap* getBitmap() const { return bitmap; }
    CCoord getWidth() const;
    CCoord getHeight() const;

private:
    COffscreenContext(CBitmap* bitmap, _cairo* cairo, double scaleFactor);

    CBitmap* bitmap;
};

}  // namespace VSTGUI
