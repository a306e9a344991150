#pragma once

#include "AAX_IParameter.h"

#include <mutex>
#include <string>
#include <vector>

class AAX_CParameterManager;
class AAX_IController;

// Turns parameter values into packets for the data-in ports. A parameter
// whose value changed is marked; the host collects the marked packets before
// the next render call. Parameter and host threads meet here, so the marks
// are kept under a lock of the dispatcher's own (never taken on the audio
// thread: the host collects the packets before it renders).
class AAX_CPacketDispatcher {
public:
    explicit AAX_CPacketDispatcher(const AAX_CParameterManager& parameters) : parameters(parameters) {}

    // The single-value packet of the parameter to `field`. A new packet is
    // marked, so that the first render call receives every value.
    AAX_Result RegisterPacket(AAX_CParamID identifier, AAX_CFieldIndex field);
    void SetDirty(AAX_CParamID identifier);
    // Hands every marked packet to the host and clears the marks.
    AAX_Result Dispatch(AAX_IController& controller);

private:
    struct Packet {
        std::string identifier;
        AAX_CFieldIndex field;
        const AAX_IParameter* parameter;
        bool dirty;
    };

    const AAX_CParameterManager& parameters;
    std::mutex lock;
    std::vector<Packet> packets;
};
