/*
 * Fills the bitmap with the decoded image of the given id, or with a blank one when the lookup
 * reports no bytes.
 */
#include "CKLVBitmap.h"

#include "KLVResourceData.h"

namespace {

constexpr VSTGUI::CPoint kBlankImageSize{400, 350};

}  // namespace

CKLVBitmap::CKLVBitmap(int32_t resourceId) : VSTGUI::CBitmap(VSTGUI::CResourceDescription(-1))
{
    int32_t size = 0;
    const void* data = getResourceData(resourceId, &size);
    VSTGUI::IPlatformBitmap* image = size > 0 ? VSTGUI::IPlatformBitmap::createFromMemory(data, uint32_t(size))
                                              : VSTGUI::IPlatformBitmap::create(kBlankImageSize);
    if (image) {
        setPlatformBitmap(image);
        // The bitmap holds its own reference by now.
        image->forget();
    }
}
