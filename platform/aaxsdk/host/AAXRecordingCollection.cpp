/*
 * Plays the host's side of a bundle's description call and copies what it is told into plain
 * records. The collection makes effect descriptors, and these make component descriptors and
 * property maps, each kept alive by its maker. Records travel upwards by value: a map is copied
 * when a procedure or meter is added with it, a component when it joins its effect, and an effect
 * when it joins the collection. Whatever is set on an object after that step does not reach the
 * record, so a bundle has to fill each object before adding it.
 */
#include "AAXRecordingCollection.h"

#include "AAX_IPropertyMap.h"

namespace {

// Entries are appended without a search for an earlier one, so a property added twice is kept
// twice and findProperty returns the first value.
class PropertyMap final : public AAX_IPropertyMap {
public:
    AAX_Result AddProperty(AAX_CPropertyID property, AAX_CPropertyValue value) override
    {
        properties.push_back({property, value});
        return kAAXSuccess;
    }
    AAXRecordedProperties properties;
};

// The cast is unchecked, so the map must be one that a NewPropertyMap method in this file made.
const PropertyMap* asRecorded(const AAX_IPropertyMap* map) { return static_cast<const PropertyMap*>(map); }

// Builds up one component in declared, which the effect descriptor copies in AddComponent. It also
// owns the maps it hands out, so they live as long as the descriptor does.
class ComponentDescriptor final : public AAX_IComponentDescriptor {
public:
    explicit ComponentDescriptor(bool withholdMaps) : withholdMaps(withholdMaps) {}

    AAX_Result Clear() override
    {
        // Only the record is emptied; maps handed out earlier stay alive, so a bundle may go on
        // using its pointers to them.
        declared = {};
        return kAAXSuccess;
    }
    AAX_Result AddAudioIn(AAX_CFieldIndex field) override { return add({AAXFieldKind::AudioIn, field}); }
    AAX_Result AddAudioOut(AAX_CFieldIndex field) override { return add({AAXFieldKind::AudioOut, field}); }
    AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) override
    {
        return add({AAXFieldKind::BufferLength, field});
    }
    AAX_Result AddSampleRate(AAX_CFieldIndex field) override { return add({AAXFieldKind::SampleRate, field}); }
    AAX_Result AddMeters(AAX_CFieldIndex field, const AAX_CTypeID* meterIds, uint32_t count) override
    {
        // A null list is accepted with a count of zero and records a meter field without
        // identifiers.
        if (!meterIds && count > 0)
            return kAAXErrorMissingObject;
        AAXRecordedField meters{AAXFieldKind::Meters, field};
        meters.meterIds.assign(meterIds, meterIds + count);
        return add(std::move(meters));
    }
    AAX_Result AddDataInPort(AAX_CFieldIndex field, uint32_t packetSize, int32_t portType) override
    {
        return add({AAXFieldKind::DataInPort, field, packetSize, portType});
    }
    AAX_Result AddPrivateData(AAX_CFieldIndex field, int32_t size, int32_t options) override
    {
        // Tested before the cast to unsigned, which would turn -1 into 4294967295.
        if (size < 0)
            return kAAXErrorFieldMismatch;
        return add({AAXFieldKind::PrivateData, field, static_cast<uint32_t>(size), options});
    }
    AAX_IPropertyMap* NewPropertyMap() override
    {
        if (withholdMaps)
            return nullptr;
        // The vector holds pointers, so its growth does not move the maps and the addresses given
        // out earlier stay valid.
        return maps.emplace_back(std::make_unique<PropertyMap>()).get();
    }
    AAX_Result AddProcessProc_Native(AAX_CProcessProc callback, AAX_IPropertyMap* properties,
                                     AAX_CInstanceInitProc instanceInit, AAX_CBackgroundProc background,
                                     AAX_CSelector* selectorOut) override
    {
        AAXRecordedProcessProc proc;
        proc.callback = callback;
        // Kept apart from the properties, because a missing map and an empty one both leave that
        // list empty.
        proc.hasPropertyMap = properties != nullptr;
        if (properties)
            proc.properties = asRecorded(properties)->properties;
        proc.instanceInit = instanceInit;
        proc.background = background;
        proc.asksForSelector = selectorOut != nullptr;
        declared.processProcs.push_back(std::move(proc));
        // The selector is the procedure's position counted from one: the first gets 1, the second
        // 2. Clear empties the list, so the numbering then starts again at 1.
        if (selectorOut)
            *selectorOut = static_cast<AAX_CSelector>(declared.processProcs.size());
        return kAAXSuccess;
    }

    AAXRecordedComponent declared;

private:
    AAX_Result add(AAXRecordedField field)
    {
        declared.fields.push_back(std::move(field));
        return kAAXSuccess;
    }

    bool withholdMaps;
    std::vector<std::unique_ptr<PropertyMap>> maps;
};

}  // namespace

// Gathers one effect; its effectId stays empty here and is filled in by AddEffect of the
// collection.
class AAXRecordingCollection::EffectDescriptor final : public AAX_IEffectDescriptor {
public:
    explicit EffectDescriptor(const AAXWithheld& withheld) : withheld(withheld) {}

    AAX_IComponentDescriptor* NewComponentDescriptor() override
    {
        if (withheld.componentDescriptor)
            return nullptr;
        return components.emplace_back(std::make_unique<ComponentDescriptor>(withheld.componentPropertyMaps)).get();
    }
    AAX_Result AddComponent(AAX_IComponentDescriptor* component) override
    {
        if (!component)
            return kAAXErrorMissingObject;
        // The host keeps what the descriptor declares at this moment.
        effect.components.push_back(static_cast<ComponentDescriptor*>(component)->declared);
        return kAAXSuccess;
    }
    AAX_Result AddName(const char* name) override
    {
        effect.names.emplace_back(name ? name : "");
        return kAAXSuccess;
    }
    AAX_Result AddCategory(uint32_t category) override
    {
        effect.categories.push_back(category);
        return kAAXSuccess;
    }
    AAX_Result AddProcPtr(AAX_CCreateObjectProc procedure, AAX_CSelector selector) override
    {
        // Stored selector first, the reverse of the argument order, because findProcedure compares
        // the first half of the pair.
        effect.procedures.emplace_back(selector, procedure);
        return kAAXSuccess;
    }
    AAX_IPropertyMap* NewPropertyMap() override
    {
        // With a grant of 2, the first two calls receive maps and the third finds grantedMaps at 2
        // and receives null. A grant of 0 refuses from the first call, and a negative one sets no
        // limit.
        if (withheld.effectPropertyMapsGranted >= 0 && grantedMaps >= withheld.effectPropertyMapsGranted)
            return nullptr;
        ++grantedMaps;
        return maps.emplace_back(std::make_unique<PropertyMap>()).get();
    }
    AAX_Result AddResourceInfo(int32_t type, const char* fileName) override
    {
        effect.resources.emplace_back(type, fileName ? fileName : "");
        return kAAXSuccess;
    }
    AAX_Result AddMeterDescription(AAX_CTypeID meterId, const char* name, AAX_IPropertyMap* properties) override
    {
        if (!properties)
            return kAAXErrorMissingObject;
        effect.meters.push_back({meterId, name ? name : "", asRecorded(properties)->properties});
        return kAAXSuccess;
    }

    AAXRecordedEffect effect;

private:
    // Refers to the collection's own copy, which is declared before the descriptors and so is
    // destroyed after them.
    const AAXWithheld& withheld;
    int grantedMaps = 0;
    std::vector<std::unique_ptr<ComponentDescriptor>> components;
    std::vector<std::unique_ptr<PropertyMap>> maps;
};

AAXRecordingCollection::AAXRecordingCollection(AAXWithheld withheld) : withheld(withheld) {}
// Defined where EffectDescriptor is complete, since the vector of unique pointers must be able to
// delete its elements.
AAXRecordingCollection::~AAXRecordingCollection() = default;

AAX_IEffectDescriptor* AAXRecordingCollection::NewDescriptor()
{
    if (withheld.effectDescriptor)
        return nullptr;
    return descriptors.emplace_back(std::make_unique<EffectDescriptor>(withheld)).get();
}

AAX_Result AAXRecordingCollection::AddEffect(const char* effectId, AAX_IEffectDescriptor* effect)
{
    if (!effectId || !effect)
        return kAAXErrorMissingObject;
    // Taken as a copy, so the descriptor keeps its record, and adding it under two identifiers
    // gives two separate effects.
    AAXRecordedEffect added = static_cast<EffectDescriptor*>(effect)->effect;
    added.effectId = effectId;
    recorded.effects.push_back(std::move(added));
    return kAAXSuccess;
}

AAX_Result AAXRecordingCollection::SetManufacturerName(const char* name)
{
    recorded.manufacturerName = name ? name : "";
    return kAAXSuccess;
}

AAX_Result AAXRecordingCollection::AddPackageName(const char* name)
{
    recorded.packageNames.emplace_back(name ? name : "");
    return kAAXSuccess;
}

AAX_Result AAXRecordingCollection::SetPackageVersion(uint32_t version)
{
    // The field is optional, so a reported version of 0 differs from none reported; a later call
    // replaces an earlier one.
    recorded.packageVersion = version;
    return kAAXSuccess;
}

AAXRecordedDescription recordDescription(decltype(&GetEffectDescriptions) describe, AAXWithheld withheld)
{
    AAXRecordingCollection collection(withheld);
    // Without an entry point nothing is called, and the description carries just the error.
    collection.description().result = describe ? describe(&collection) : kAAXErrorMissingObject;
    // Only the records leave this function. The descriptors and maps are destroyed with the
    // collection, so the bundle must not use its pointers to them after its call has returned.
    return std::move(collection.description());
}
