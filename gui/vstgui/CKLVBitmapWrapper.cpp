/*
 * Answers size queries from the toolkit bitmap and hands out pixel accesses to it.
 */
#include "CKLVBitmapWrapper.h"

#include "CKLVBitmapPixelAccessWrapper.h"

namespace Veltrane {

int32_t CKLVBitmapWrapper::getWidth()
{
    return object && object->getPlatformBitmap() ? int32_t(object->getWidth()) : 0;
}

int32_t CKLVBitmapWrapper::getHeight()
{
    return object && object->getPlatformBitmap() ? int32_t(object->getHeight()) : 0;
}

KLVBitmapPixelAcces* CKLVBitmapWrapper::createPixelAccess()
{
    if (!object)
        return nullptr;
    // If the toolkit gives no access, the caller still gets a wrapper, an empty one.
    return new CKLVBitmapPixelAccessWrapper(VSTGUI::CBitmapPixelAccess::create(object, true));
}

}  // namespace Veltrane
