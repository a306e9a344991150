// The base of a plug-in's parameters object: the parameter manager, the
// packet dispatcher, the change counter, the host's controller and
// automation delegate, and the library's own chunk of every parameter value.
#pragma once

#include "AAX_CPacketDispatcher.h"
#include "AAX_CParameterManager.h"
#include "AAX_IEffectParameters.h"

#include <atomic>

class AAX_CEffectParameters : public AAX_IEffectParameters {
public:
    // "elck": the values of all host parameters.
    static constexpr AAX_CTypeID kParameterChunkID = fourCharCode("elck");

    AAX_CEffectParameters();

    AAX_Result Initialize(AAX_IController* controller, AAX_IAutomationDelegate* automation) override;
    // Builds the host parameters and registers their packets.
    virtual AAX_Result EffectInit() { return kAAXSuccess; }

    AAX_Result GetNumberOfParameters(int32_t* count) const override;
    AAX_Result GetParameterInfo(int32_t index, AAX_SParameterInfo* info) const override;
    AAX_Result GetParameterNormalizedValue(AAX_CParamID identifier, double* value) const override;
    AAX_Result GetParameterStringFromValue(AAX_CParamID identifier, double value, AAX_CString* text,
                                           int32_t maxLength) const override;
    AAX_Result GetNumberOfChanges(int32_t* changes) const override;

    AAX_Result TouchParameter(AAX_CParamID identifier) override;
    AAX_Result SetParameterNormalizedValue(AAX_CParamID identifier, double value) override;
    AAX_Result ReleaseParameter(AAX_CParamID identifier) override;

    // Stores the value, marks its packet and counts the change.
    AAX_Result UpdateParameterNormalizedValue(AAX_CParamID identifier, double value,
                                              AAX_EUpdateSource source) override;
    AAX_Result DeliverPendingPackets() override;

    // Fills the field with zero bytes.
    AAX_Result ResetFieldData(AAX_CFieldIndex field, void* memory, uint32_t size) override;

    AAX_Result GetNumberOfChunks(int32_t* count) override;
    AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkId) override;
    AAX_Result GetChunkSize(AAX_CTypeID chunkId, uint32_t* size) override;
    AAX_Result GetChunk(AAX_CTypeID chunkId, AAX_SPlugInChunk* chunk) override;
    AAX_Result SetChunk(AAX_CTypeID chunkId, const AAX_SPlugInChunk* chunk) override;

protected:
    ~AAX_CEffectParameters() override = default;

    AAX_IController* Controller() const { return controller; }
    AAX_IAutomationDelegate* AutomationDelegate() const { return automation; }

    AAX_CParameterManager mParameterManager;
    AAX_CPacketDispatcher mPacketDispatcher;

private:
    AAX_IController* controller = nullptr;
    AAX_IAutomationDelegate* automation = nullptr;
    std::atomic<int32_t> numberOfChanges{0};
};
