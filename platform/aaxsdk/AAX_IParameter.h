#pragma once

#include "AAX.h"

class AAX_CString;

// A host parameter as the plug-in's parameter manager keeps it. The value is
// normalised (0..1); the taper maps it to the real value, which the packets
// carry and the display shows.
class AAX_IParameter {
public:
    virtual ~AAX_IParameter() = default;

    virtual const char* Identifier() const = 0;
    virtual const char* Name() const = 0;
    virtual bool Automatable() const = 0;

    virtual void SetType(AAX_EParameterType type) = 0;
    virtual AAX_EParameterType GetType() const = 0;
    // A count of 0 is ignored and keeps the count the parameter has.
    virtual void SetNumberOfSteps(uint32_t steps) = 0;
    virtual uint32_t GetNumberOfSteps() const = 0;

    virtual double GetNormalizedValue() const = 0;
    virtual void SetNormalizedValue(double value) = 0;  // clamped to 0..1
    virtual double GetNormalizedDefaultValue() const = 0;
    virtual bool GetValueString(double normalizedValue, int32_t maxLength, AAX_CString* text) const = 0;

    // The packet of the packet dispatcher's single-value form: the real
    // value, 4 bytes (a float, or a 32-bit int for an on/off value).
    static constexpr uint32_t kPacketSize = 4;
    virtual void GetPacket(unsigned char (&packet)[kPacketSize]) const = 0;
};
