/*
 * Looks up entries of a recorded description by linear search: the first match wins, and a miss
 * gives nullopt, null or zero channels.
 */
#include "AAXRecordedDescription.h"

std::optional<AAX_CPropertyValue> findProperty(const AAXRecordedProperties& properties, AAX_CPropertyID id)
{
    for (const AAXRecordedProperty& property : properties)
        if (property.id == id)
            return property.value;
    return std::nullopt;
}

const AAXRecordedField* AAXRecordedComponent::findField(AAX_CFieldIndex index) const
{
    // The result points into fields, so adding a field can invalidate it.
    for (const AAXRecordedField& field : fields)
        if (field.index == index)
            return &field;
    return nullptr;
}

namespace {

int channelsOfStem(const AAXRecordedComponent& component, AAX_CPropertyID stemProperty)
{
    if (component.processProcs.empty())
        return 0;
    // Only the first process procedure is consulted, even when the component has several.
    const auto stem = findProperty(component.processProcs.front().properties, stemProperty);
    // The mask drops the upper half: a stem value of 0x00020006 gives 6 channels.
    return stem ? (*stem & 0xFFFF) : 0;
}

}  // namespace

int AAXRecordedComponent::numInputChannels() const { return channelsOfStem(*this, kAAXPropertyInputStemFormat); }
int AAXRecordedComponent::numOutputChannels() const { return channelsOfStem(*this, kAAXPropertyOutputStemFormat); }

AAX_CCreateObjectProc AAXRecordedEffect::findProcedure(AAX_CSelector selector) const
{
    for (const auto& [registered, procedure] : procedures)
        if (registered == selector)
            return procedure;
    return nullptr;
}
