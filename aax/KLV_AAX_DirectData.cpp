#include "KLV_AAX_DirectData.h"

#include "AAX_IController.h"
#include "AAX_IPrivateDataAccess.h"
#include "KLV_AAX_AlgorithmContext.h"
#include "KLV_TsRn_0x010900_AAX_Parameters_Wrapper.h"

#include <algorithm>

AAX_CRefCounted* KLV_AAX_DirectData::createEffectDirectData() { return new KLV_AAX_DirectData(); }

KLV_AAX_DirectData::KLV_AAX_DirectData()
{
    std::fill(std::begin(pendingCopy), std::end(pendingCopy), KLV_AAX_ControllerWrapper::kNoPendingValue);
}

AAX_Result KLV_AAX_DirectData::TimerWakeup_PrivateDataAccess(AAX_IPrivateDataAccess* access)
{
    if (Controller())
        if (const AAX_Result result = reportLatency(*access); result != kAAXSuccess)
            return result;
    return deliverOneShotValues(*access);
}

// A latency below 0 is the -1 of an algorithm that has not rendered yet.
AAX_Result KLV_AAX_DirectData::reportLatency(AAX_IPrivateDataAccess& access)
{
    int32_t current = 0;
    if (const AAX_Result result = Controller()->GetSignalLatency(&current); result != kAAXSuccess)
        return result;
    if (const AAX_Result result = access.ReadPortDirect(kFieldLatency, 0, sizeof reportedLatency, &reportedLatency);
        result != kAAXSuccess)
        return result;
    if (reportedLatency != current && reportedLatency >= 0)
        return Controller()->SetSignalLatency(reportedLatency);
    return kAAXSuccess;
}

// Read, merge and write of field 14 are not one step: a value the render
// call records in between is put back to its older state, and the processor
// is then handed a value it already has, once more.
AAX_Result KLV_AAX_DirectData::deliverOneShotValues(AAX_IPrivateDataAccess& access)
{
    auto* parameters = dynamic_cast<KLV_TsRn_0x010900_AAX_Parameters_Wrapper*>(EffectParameters());
    if (!parameters)
        return kAAXSuccess;
    KLV_AAX_ControllerWrapper& master = parameters->masterController;
    if (!master.pendingFlag.exchange(false, std::memory_order_acquire))
        return kAAXSuccess;

    for (int k = kNumParameters; k < kNumParameterSlots; ++k) {
        pendingCopy[k] = master.pendingValues[k].load(std::memory_order_relaxed);
        master.pendingValues[k].store(KLV_AAX_ControllerWrapper::kNoPendingValue, std::memory_order_relaxed);
    }
    KLV_AAX_PendingValues field;
    if (const AAX_Result result = access.ReadPortDirect(kFieldPendingValues, 0, sizeof field, &field);
        result != kAAXSuccess)
        return result;  // the values just taken are dropped
    for (int k = kNumParameters; k < kNumParameterSlots; ++k) {
        if (pendingCopy[k] != KLV_AAX_ControllerWrapper::kNoPendingValue)
            field.values[k] = static_cast<float>(pendingCopy[k]);
        pendingCopy[k] = KLV_AAX_ControllerWrapper::kNoPendingValue;
    }
    return access.WritePortDirect(kFieldPendingValues, 0, sizeof field, &field);
}
