#pragma once

#include "AAX.h"
#include "AAX_CRefCounted.h"

class AAX_CString;
class AAX_IAutomationDelegate;
class AAX_IController;
struct AAX_SPlugInChunk;

// What the host sees of a parameter, for its own lists and controls.
struct AAX_SParameterInfo {
    char identifier[32];
    char name[32];
    AAX_EParameterType type;
    uint32_t numberOfSteps;
    double normalizedDefault;
    bool automatable;
};

// The data model of one plug-in instance: its host parameters, their
// packets, its private-data fields and its chunks.
class AAX_IEffectParameters : public AAX_CRefCounted {
public:
    AAX_IEffectParameters* AsEffectParameters() override { return this; }

    // The host initialises the object once, before any other call.
    virtual AAX_Result Initialize(AAX_IController* controller, AAX_IAutomationDelegate* automation) = 0;

    virtual AAX_Result GetNumberOfParameters(int32_t* count) const = 0;
    virtual AAX_Result GetParameterInfo(int32_t index, AAX_SParameterInfo* info) const = 0;
    virtual AAX_Result GetParameterNormalizedValue(AAX_CParamID identifier, double* value) const = 0;
    virtual AAX_Result GetParameterStringFromValue(AAX_CParamID identifier, double value, AAX_CString* text,
                                                   int32_t maxLength) const = 0;
    virtual AAX_Result GetNumberOfChanges(int32_t* changes) const = 0;

    // The plug-in's own requests to the host (edit gestures).
    virtual AAX_Result TouchParameter(AAX_CParamID identifier) = 0;
    virtual AAX_Result SetParameterNormalizedValue(AAX_CParamID identifier, double value) = 0;
    virtual AAX_Result ReleaseParameter(AAX_CParamID identifier) = 0;

    // The host's change of a value.
    virtual AAX_Result UpdateParameterNormalizedValue(AAX_CParamID identifier, double value,
                                                      AAX_EUpdateSource source) = 0;

    // Ours: the host collects the changed packets before each render call.
    virtual AAX_Result DeliverPendingPackets() = 0;

    // The host initialises each private-data field of an algorithm instance.
    virtual AAX_Result ResetFieldData(AAX_CFieldIndex field, void* memory, uint32_t size) = 0;

    virtual AAX_Result GetNumberOfChunks(int32_t* count) = 0;
    virtual AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkId) = 0;
    virtual AAX_Result GetChunkSize(AAX_CTypeID chunkId, uint32_t* size) = 0;
    virtual AAX_Result GetChunk(AAX_CTypeID chunkId, AAX_SPlugInChunk* chunk) = 0;
    virtual AAX_Result SetChunk(AAX_CTypeID chunkId, const AAX_SPlugInChunk* chunk) = 0;
};
