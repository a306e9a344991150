/*
 * Answers font queries from the toolkit description and creates engine fonts; a null name gives an
 * empty wrapper, not null.
 */
#include "CKLVFontWrapper.h"

#include "KLVEngineModule.h"

namespace Veltrane {

const char* CKLVFontWrapper::getName()
{
    return object ? object->getName() : nullptr;
}

double CKLVFontWrapper::getSize()
{
    return object ? object->getSize() : 0.0;
}

}  // namespace Veltrane

KLVFont* createFont(const char* name, int style, double size)
{
    return new Veltrane::CKLVFontWrapper(name ? new VSTGUI::CFontDesc(name, size, style) : nullptr);
}
