/*
 * Reads and writes its default in customDefaultValue, so the base's defaultValue, looked up by
 * tag, plays no part in these overrides.
 */
#include "KLVCustomControl.h"

KLVCustomControl::KLVCustomControl(const KLVRect& rect, int32_t tag)
    : KLVBaseControl(nullptr, rect, tag, kKindCustomControl), customDefaultValue(0.5)
{
}

void KLVCustomControl::setDefaultValue(double v)
{
    customDefaultValue = v;
}

double KLVCustomControl::getDefaultValue()
{
    return customDefaultValue;
}

int32_t KLVCustomControl::onMouseMoved(KLVPoint&, int32_t&)
{
    return kKLVMouseNotHandled;
}
