/*
 * Passes the engine's pixel calls on to the toolkit's pixel access and converts colours both ways.
 * getColor and setColor act on the pixel that setPosition, next or previous last selected.
 */
#include "CKLVBitmapPixelAccessWrapper.h"

#include "KLVTypeConversion.h"

namespace Veltrane {

bool CKLVBitmapPixelAccessWrapper::setPosition(uint32_t x, uint32_t y)
{
    return object && object->setPosition(x, y);
}

bool CKLVBitmapPixelAccessWrapper::next()
{
    // Gives false once no pixel is left, so the result can end a loop.
    return object && ++*object;
}

bool CKLVBitmapPixelAccessWrapper::previous()
{
    return object && --*object;
}

uint32_t CKLVBitmapPixelAccessWrapper::getPosX()
{
    return object ? object->getX() : 0;
}

uint32_t CKLVBitmapPixelAccessWrapper::getPosY()
{
    return object ? object->getY() : 0;
}

void CKLVBitmapPixelAccessWrapper::getColor(KLVColor& out)
{
    if (!object)
        return;
    VSTGUI::CColor color(0, 0, 0, 0);
    object->getColor(color);
    out = toKLVColor(color);
}

void CKLVBitmapPixelAccessWrapper::setColor(const KLVColor& color)
{
    if (object)
        object->setColor(toCColor(color));
}

}  // namespace Veltrane
