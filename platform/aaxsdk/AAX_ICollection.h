#pragma once

#include "AAX.h"

class AAX_IEffectDescriptor;

// What a plug-in bundle describes to the host. Descriptors and maps that it
// hands out belong to the host.
class AAX_ICollection {
public:
    virtual ~AAX_ICollection() = default;

    virtual AAX_IEffectDescriptor* NewDescriptor() = 0;
    virtual AAX_Result AddEffect(const char* effectId, AAX_IEffectDescriptor* effect) = 0;
    virtual AAX_Result SetManufacturerName(const char* name) = 0;
    virtual AAX_Result AddPackageName(const char* name) = 0;
    virtual AAX_Result SetPackageVersion(uint32_t version) = 0;
};

// The one function a bundle exports.
extern "C" AAX_Result GetEffectDescriptions(AAX_ICollection* collection);
