// A host parameter of real type T with its taper and display.
#pragma once

#include "AAX_DisplayDelegates.h"
#include "AAX_IParameter.h"
#include "AAX_TaperDelegates.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <type_traits>

// Keeps only the normalized value, 0..1; real values are worked out through the taper whenever a
// text or packet is needed. The value is atomic, so one thread may set it while another builds a
// packet.
template <typename T> class AAX_CParameter final : public AAX_IParameter {
public:
    // Continuous with 128 steps until told otherwise.
    static constexpr uint32_t kDefaultNumberOfSteps = 128;

    // Clones both delegates, so the caller may pass temporaries. The default arrives as a real
    // value and is stored normalized, and this->taper names the cloned member rather than the
    // argument.
    AAX_CParameter(AAX_CParamID identifier, const char* name, T defaultValue, const AAX_ITaperDelegate<T>& taper,
                   const AAX_IDisplayDelegate<T>& display, bool automatable)
        : identifier(identifier), name(name), taper(taper.Clone()), display(display.Clone()),
          automatable(automatable), defaultValue(clampUnit(this->taper->RealToNormalized(defaultValue))),
          value(this->defaultValue)
    {
    }

    const char* Identifier() const override { return identifier.c_str(); }
    const char* Name() const override { return name.c_str(); }
    bool Automatable() const override { return automatable; }

    void SetType(AAX_EParameterType newType) override { type = newType; }
    AAX_EParameterType GetType() const override { return type; }
    void SetNumberOfSteps(uint32_t steps) override
    {
        // Zero is ignored and the earlier count stays.
        if (steps > 0)
            numberOfSteps = steps;
    }
    uint32_t GetNumberOfSteps() const override { return numberOfSteps; }

    double GetNormalizedValue() const override { return value.load(std::memory_order_relaxed); }
    // Out-of-range input is clamped, not refused: 1.7 is stored as 1.0, -0.2 as 0.0. Relaxed order
    // makes the single value whole but orders no other memory around it.
    void SetNormalizedValue(double newValue) override { value.store(clampUnit(newValue), std::memory_order_relaxed); }
    double GetNormalizedDefaultValue() const override { return defaultValue; }

    bool GetValueString(double normalizedValue, int32_t maxLength, AAX_CString* text) const override
    {
        return display->ValueToString(taper->NormalizedToReal(clampUnit(normalizedValue)), maxLength, text);
    }

    void GetPacket(unsigned char (&packet)[kPacketSize]) const override
    {
        // The packet carries the real value, not the normalized one. Reading the atomic once keeps
        // the packet consistent.
        const T real = taper->NormalizedToReal(GetNormalizedValue());
        if constexpr (std::is_same_v<T, bool>) {
            // A bool is widened to a 32-bit 0 or 1 so that it fills the 4-byte packet.
            const int32_t on = real ? 1 : 0;
            std::memcpy(packet, &on, kPacketSize);
        } else {
            static_assert(sizeof(T) == kPacketSize, "a single-value packet holds 4 bytes");
            std::memcpy(packet, &real, kPacketSize);
        }
    }

private:
    // NaN reads as 0: a parameter never holds a value outside 0..1.
    static double clampUnit(double v) { return v >= 0.0 ? std::min(v, 1.0) : 0.0; }

    std::string identifier, name;
    // Must stay declared before defaultValue and value: members are initialised in declaration
    // order, and the default is computed through this taper.
    std::unique_ptr<AAX_ITaperDelegate<T>> taper;
    std::unique_ptr<AAX_IDisplayDelegate<T>> display;
    bool automatable;
    AAX_EParameterType type = kAAXParameterContinuous;
    uint32_t numberOfSteps = kDefaultNumberOfSteps;
    double defaultValue;
    std::atomic<double> value;
};
