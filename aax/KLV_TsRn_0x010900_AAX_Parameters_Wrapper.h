// The instance's AAX data model: the host parameters (Master Bypass and the
// product's automatable parameters) with their packets and display texts,
// the host's updates handed to the master controller when a user's touch
// made them, the private-data fields of each algorithm instance (with the
// reverb processor placed in one of them), and the chunk "All ": the host
// chunk of the preset bank behind the library's own parameter chunk.
#pragma once

#include "AAX_CEffectParameters.h"
#include "KLV_AAX_ControllerWrapper.h"

class KLV_TsRn_0x010900_AAX_Parameters_Wrapper final : public AAX_CEffectParameters {
public:
    static constexpr AAX_CTypeID kBankChunkID = fourCharCode("All ");
    static constexpr const char* kMasterBypassID = "MasterBypassID";
    static constexpr int kChunkTrailerSize = 8;
    // Behind the host chunk: two little-endian words 0x00300000.
    static constexpr unsigned char kChunkTrailer[kChunkTrailerSize] = {0, 0, 0x30, 0, 0, 0, 0x30, 0};

    // Creation procedure 0 of the description.
    static AAX_CRefCounted* createEffectParameters();
    // The index 0..16 whose identifier is `identifier`, byte for byte; -1 for none.
    static int findParameterIndex(AAX_CParamID identifier);

    AAX_Result EffectInit() override;
    AAX_Result GetParameterStringFromValue(AAX_CParamID identifier, double value, AAX_CString* text,
                                           int32_t maxLength) const override;
    AAX_Result UpdateParameterNormalizedValue(AAX_CParamID identifier, double value,
                                              AAX_EUpdateSource source) override;
    AAX_Result ResetFieldData(AAX_CFieldIndex field, void* memory, uint32_t size) override;
    AAX_Result GetNumberOfChunks(int32_t* count) override;
    AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkId) override;
    AAX_Result GetChunkSize(AAX_CTypeID chunkId, uint32_t* size) override;
    AAX_Result GetChunk(AAX_CTypeID chunkId, AAX_SPlugInChunk* chunk) override;
    AAX_Result SetChunk(AAX_CTypeID chunkId, const AAX_SPlugInChunk* chunk) override;

    KLV_AAX_ControllerWrapper masterController{this};

private:
    ~KLV_TsRn_0x010900_AAX_Parameters_Wrapper() override = default;

    AAX_Result addHostParameters();
    void forwardTouchedChange(int index, double value);
    int hostChunk(void** data);
};
