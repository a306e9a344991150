// The base of the preset bar's controls: no image, a default value of its own
// (0.5 whatever the tag), and mouse moves left to whoever is beneath.
#pragma once

#include "KLVBaseControl.h"

class KLVCustomControl : public KLVBaseControl {
public:
    KLVCustomControl(const KLVRect& rect, int32_t tag);

    void setDefaultValue(double v) override;
    double getDefaultValue() override;
    int32_t onMouseMoved(KLVPoint& where, int32_t& buttons) override;

    double customDefaultValue;
};
