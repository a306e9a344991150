// Runs on the host's timer on the main thread and carries two things between
// the parameter side and the render callbacks through the private data: the
// processor's latency to the host, and the one-shot values 8..16 that reached
// the master controller into field 14.
#pragma once

#include "AAX_CEffectDirectData.h"
#include "KLVParameterTable.h"

class KLV_AAX_DirectData final : public AAX_CEffectDirectData {
public:
    // Creation procedure 5 of the description.
    static AAX_CRefCounted* createEffectDirectData();

    KLV_AAX_DirectData();
    AAX_Result TimerWakeup_PrivateDataAccess(AAX_IPrivateDataAccess* access) override;

    double pendingCopy[kNumParameterSlots];  // -1.0: none
    int32_t reportedLatency = -1;

private:
    ~KLV_AAX_DirectData() override = default;

    AAX_Result reportLatency(AAX_IPrivateDataAccess& access);
    AAX_Result deliverOneShotValues(AAX_IPrivateDataAccess& access);
};
