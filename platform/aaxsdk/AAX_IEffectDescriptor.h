#pragma once

#include "AAX.h"

class AAX_CRefCounted;
class AAX_IComponentDescriptor;
class AAX_IPropertyMap;

// A creation procedure: a new object whose one reference the host takes.
using AAX_CCreateObjectProc = AAX_CRefCounted* (*)();

// One effect: its names, category, configurations, creation procedures,
// resources and meters.
class AAX_IEffectDescriptor {
public:
    virtual ~AAX_IEffectDescriptor() = default;

    virtual AAX_IComponentDescriptor* NewComponentDescriptor() = 0;
    // The host keeps the configuration as the descriptor declares it now.
    virtual AAX_Result AddComponent(AAX_IComponentDescriptor* component) = 0;
    virtual AAX_Result AddName(const char* name) = 0;
    virtual AAX_Result AddCategory(uint32_t category) = 0;
    virtual AAX_Result AddProcPtr(AAX_CCreateObjectProc procedure, AAX_CSelector selector) = 0;
    virtual AAX_IPropertyMap* NewPropertyMap() = 0;
    virtual AAX_Result AddResourceInfo(int32_t type, const char* fileName) = 0;
    virtual AAX_Result AddMeterDescription(AAX_CTypeID meterId, const char* name, AAX_IPropertyMap* properties) = 0;
};
