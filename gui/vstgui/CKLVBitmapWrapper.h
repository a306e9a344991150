// The engine's KLVBitmap: one toolkit bitmap, or none.
#pragma once

#include "CBitmap.h"
#include "CKLVCountedWrapper.h"
#include "KLVResource.h"

namespace Veltrane {

class CKLVBitmapWrapper : public CKLVCountedWrapper<KLVBitmap, VSTGUI::CBitmap> {
public:
    // Takes over one reference to `bitmap` (which may be null).
    explicit CKLVBitmapWrapper(VSTGUI::CBitmap* bitmap) : CKLVCountedWrapper(bitmap) {}

    int32_t getWidth() override;
    int32_t getHeight() override;
    KLVBitmapPixelAcces* createPixelAccess() override;

    VSTGUI::CBitmap* getVSTGUIBitmap() const { return object; }

protected:
    ~CKLVBitmapWrapper() override = default;  // the last forget deletes it
};

// The toolkit bitmap inside an engine bitmap; every KLVBitmap is a wrapper.
inline VSTGUI::CBitmap* toolkitBitmap(KLVBitmap* bitmap)
{
    return bitmap ? static_cast<CKLVBitmapWrapper*>(bitmap)->getVSTGUIBitmap() : nullptr;
}

}  // namespace Veltrane
