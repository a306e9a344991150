#include "CKLVOffscreenContextWrapper.h"

#include "CBitmap.h"
#include "CKLVBaseControlWrapper.h"
#include "CKLVBitmapWrapper.h"
#include "KLVTypeConversion.h"

namespace Veltrane {

void CKLVOffscreenContextWrapper::setOrigin(double x, double y)
{
    origin = {x, y};
}

void CKLVOffscreenContextWrapper::copyTo(KLVDrawContext* target, const KLVRect& dest)
{
    if (!object || !object->getBitmap())
        return;
    // Only a control twin's drawing context can receive the copy, and only
    // while its redraw runs; anything else is left untouched.
    CKLVBaseControlWrapper* twin = twinOfDrawContext(target);
    if (!twin || !twin->getCurrentContext())
        return;
    object->endDraw();
    object->getBitmap()->draw(twin->getCurrentContext(), toCRect(dest), VSTGUI::CPoint(0, 0), 1.0f);
}

KLVBitmap* CKLVOffscreenContextWrapper::getBitmap()
{
    if (!object || !object->getBitmap())
        return nullptr;
    VSTGUI::CBitmap* bitmap = object->getBitmap();
    bitmap->remember();
    return new CKLVBitmapWrapper(bitmap);
}

}  // namespace Veltrane
