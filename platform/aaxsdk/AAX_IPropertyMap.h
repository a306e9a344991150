#pragma once

#include "AAX.h"

// Properties of a configuration or a meter, in the order they are added.
class AAX_IPropertyMap {
public:
    virtual ~AAX_IPropertyMap() = default;
    virtual AAX_Result AddProperty(AAX_CPropertyID property, AAX_CPropertyValue value) = 0;
};
