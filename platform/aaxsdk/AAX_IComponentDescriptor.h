#pragma once

#include "AAX.h"

class AAX_IPropertyMap;

// The native render callback: the contexts of all algorithm instances that
// the host runs in this call, from the first pointer up to `contextsEnd`.
using AAX_CProcessProc = void (*)(void* const contexts[], const void* contextsEnd);
// Told when the host adds or removes an algorithm instance (AAX_EInstanceAction).
using AAX_CInstanceInitProc = int32_t (*)(void* context, int32_t action);
using AAX_CBackgroundProc = int32_t (*)();

// One configuration's context layout and render callback. The fields are
// declared by position; the host hands the callback one pointer per field.
class AAX_IComponentDescriptor {
public:
    virtual ~AAX_IComponentDescriptor() = default;

    // Ours: forget every declaration, so that one descriptor can describe
    // several configurations in turn.
    virtual AAX_Result Clear() = 0;

    virtual AAX_Result AddAudioIn(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddAudioOut(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddSampleRate(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddMeters(AAX_CFieldIndex field, const AAX_CTypeID* meterIds, uint32_t count) = 0;
    virtual AAX_Result AddDataInPort(AAX_CFieldIndex field, uint32_t packetSize, int32_t portType) = 0;
    virtual AAX_Result AddPrivateData(AAX_CFieldIndex field, int32_t size, int32_t options) = 0;
    virtual AAX_IPropertyMap* NewPropertyMap() = 0;
    virtual AAX_Result AddProcessProc_Native(AAX_CProcessProc callback, AAX_IPropertyMap* properties,
                                            AAX_CInstanceInitProc instanceInit,
                                            AAX_CBackgroundProc background, AAX_CSelector* selectorOut) = 0;
};
