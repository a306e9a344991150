// What a bundle's GetEffectDescriptions told the host, kept in the order it
// was told.
#pragma once

#include "AAX_IComponentDescriptor.h"
#include "AAX_IEffectDescriptor.h"

#include <optional>
#include <string>
#include <vector>

struct AAXRecordedProperty {
    AAX_CPropertyID id;
    AAX_CPropertyValue value;
    bool operator==(const AAXRecordedProperty&) const = default;
};
using AAXRecordedProperties = std::vector<AAXRecordedProperty>;

std::optional<AAX_CPropertyValue> findProperty(const AAXRecordedProperties& properties, AAX_CPropertyID id);

struct AAXRecordedProcessProc {
    AAX_CProcessProc callback = nullptr;
    bool hasPropertyMap = false;
    AAXRecordedProperties properties;
    AAX_CInstanceInitProc instanceInit = nullptr;
    AAX_CBackgroundProc background = nullptr;
    bool asksForSelector = false;
};

enum class AAXFieldKind { AudioIn, AudioOut, BufferLength, SampleRate, Meters, DataInPort, PrivateData };

struct AAXRecordedField {
    AAXFieldKind kind;
    AAX_CFieldIndex index;
    uint32_t size = 0;    // packet size of a port, bytes of private data
    int32_t option = 0;   // port type of a port, options of private data
    std::vector<AAX_CTypeID> meterIds = {};
};

// One configuration: its context fields and render callback.
struct AAXRecordedComponent {
    std::vector<AAXRecordedField> fields;  // in the order they were declared
    std::vector<AAXRecordedProcessProc> processProcs;

    const AAXRecordedField* findField(AAX_CFieldIndex index) const;
    // The input or output channel count: the low half of the stem format.
    int numInputChannels() const;
    int numOutputChannels() const;
};

struct AAXRecordedMeter {
    AAX_CTypeID id;
    std::string name;
    AAXRecordedProperties properties;
};

struct AAXRecordedEffect {
    std::string effectId;
    std::vector<std::string> names;
    std::vector<uint32_t> categories;
    std::vector<AAXRecordedComponent> components;
    std::vector<std::pair<AAX_CSelector, AAX_CCreateObjectProc>> procedures;
    std::vector<std::pair<int32_t, std::string>> resources;
    std::vector<AAXRecordedMeter> meters;

    AAX_CCreateObjectProc findProcedure(AAX_CSelector selector) const;
};

struct AAXRecordedDescription {
    AAX_Result result = kAAXSuccess;
    std::string manufacturerName;
    std::vector<std::string> packageNames;
    std::optional<uint32_t> packageVersion;
    std::vector<AAXRecordedEffect> effects;
};
