#pragma once

#include "AAX.h"

// The host's side of one plug-in instance, handed to its objects when the
// host initialises them.
class AAX_IController {
public:
    virtual ~AAX_IController() = default;

    virtual AAX_Result GetSignalLatency(int32_t* samples) const = 0;
    virtual AAX_Result SetSignalLatency(int32_t samples) = 0;
    virtual AAX_Result GetCurrentMeterValue(AAX_CTypeID meterId, float* value) const = 0;

    // Ours: a packet for a data-in port, which the host copies into the
    // port of every algorithm instance before their next render call.
    virtual AAX_Result DeliverPacket(AAX_CFieldIndex field, const void* data, uint32_t size) = 0;
};
