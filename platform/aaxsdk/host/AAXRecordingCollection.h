// A collection that records the description a bundle gives, and that can be
// told to withhold descriptors and maps so that a test sees how the bundle
// copes.
#pragma once

#include "AAXRecordedDescription.h"
#include "AAX_ICollection.h"

#include <memory>

struct AAXWithheld {
    bool effectDescriptor = false;
    bool componentDescriptor = false;
    bool componentPropertyMaps = false;
    int effectPropertyMapsGranted = -1;  // -1: every one; n: the first n, then none
};

class AAXRecordingCollection final : public AAX_ICollection {
public:
    explicit AAXRecordingCollection(AAXWithheld withheld = {});
    ~AAXRecordingCollection() override;

    AAX_IEffectDescriptor* NewDescriptor() override;
    AAX_Result AddEffect(const char* effectId, AAX_IEffectDescriptor* effect) override;
    AAX_Result SetManufacturerName(const char* name) override;
    AAX_Result AddPackageName(const char* name) override;
    AAX_Result SetPackageVersion(uint32_t version) override;

    AAXRecordedDescription& description() { return recorded; }

    class EffectDescriptor;

private:
    AAXWithheld withheld;
    AAXRecordedDescription recorded;
    std::vector<std::unique_ptr<EffectDescriptor>> descriptors;
};

// Calls the bundle's GetEffectDescriptions with a recording collection.
AAXRecordedDescription recordDescription(decltype(&GetEffectDescriptions) describe, AAXWithheld withheld = {});
