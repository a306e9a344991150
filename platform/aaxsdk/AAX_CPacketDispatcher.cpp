/*
 * Keeps a list of packets, each tying a parameter to a data-in field and carrying a dirty mark.
 * SetDirty sets marks by identifier; Dispatch reads the parameter's value at delivery time, so
 * several changes between two calls go out as one packet.
 */
#include "AAX_CPacketDispatcher.h"

#include "AAX_CParameterManager.h"
#include "AAX_IController.h"

AAX_Result AAX_CPacketDispatcher::RegisterPacket(AAX_CParamID identifier, AAX_CFieldIndex field)
{
    const AAX_IParameter* parameter = parameters.GetParameter(identifier);
    if (!parameter)
        return kAAXErrorUnknownParameter;
    std::lock_guard guard(lock);
    // Keeps a plain pointer, so the parameter must outlive this entry.
    packets.push_back({identifier, field, parameter, true});
    return kAAXSuccess;
}

void AAX_CPacketDispatcher::SetDirty(AAX_CParamID identifier)
{
    std::lock_guard guard(lock);
    // No early exit: one parameter may feed several fields.
    for (Packet& packet : packets)
        if (packet.identifier == identifier)
            packet.dirty = true;
}

AAX_Result AAX_CPacketDispatcher::Dispatch(AAX_IController& controller)
{
    // Held across DeliverPacket; the mutex is not recursive, so the controller must not call back
    // into this dispatcher from there.
    std::lock_guard guard(lock);
    AAX_Result result = kAAXSuccess;
    for (Packet& packet : packets) {
        if (!packet.dirty)
            continue;
        unsigned char data[AAX_IParameter::kPacketSize];
        packet.parameter->GetPacket(data);
        const AAX_Result delivered = controller.DeliverPacket(packet.field, data, sizeof data);
        if (delivered == kAAXSuccess)
            packet.dirty = false;
        else if (result == kAAXSuccess)
            result = delivered;  // keeps the mark: the packet goes out with the next call
    }
    return result;
}
