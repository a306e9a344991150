// The per-instance context the host hands the render callbacks: one pointer
// per field, in field-index order.
#pragma once

#include "AAX.h"
#include "KLVParameterTable.h"

#include <cstddef>

class KLVBaseAudioProcessor;

// Private-data field 14: entries 0..7 the value last handed to the processor
// for each parameter; 8..16 a one-shot value when 0 or more. All start at
// kNoValue, which no packet carries.
struct KLV_AAX_PendingValues {
    static constexpr float kNoValue = -1.666f;
    static constexpr float kNoOneShot = -1.0f;
    float values[kNumParameterSlots];
};
static_assert(sizeof(KLV_AAX_PendingValues) == 68);

enum KLV_AAX_Field : AAX_CFieldIndex {
    kFieldBypass = 0,
    kFieldFirstParameter = 1,  // parameter i's packet is field 1 + i
    kFieldAudioIn = 9,
    kFieldAudioOut = 10,
    kFieldBufferLength = 11,
    kFieldSampleRate = 12,
    kFieldMeters = 13,
    kFieldPendingValues = 14,
    kFieldLatency = 15,
    kFieldLastSampleRate = 16,
    kFieldProcessor = 17,
    kNumContextFields = 18,
};

struct KLV_AAX_AlgorithmContext {
    const int32_t* bypass;                         // Master Bypass: non-zero bypasses
    const float* parameters[kNumParameters];       // the packets of parameters 0..7
    float* const* inputs;
    float* const* outputs;
    const int32_t* bufferLength;
    const float* sampleRate;
    float* const* meterTaps;                       // [0] addresses the 66 taps
    KLV_AAX_PendingValues* pendingValues;
    int32_t* latency;                              // -1 until the first render call
    float* lastSampleRate;                         // the rate last handed to the processor
    KLVBaseAudioProcessor* processor;
};
static_assert(sizeof(KLV_AAX_AlgorithmContext) == kNumContextFields * sizeof(void*));
static_assert(offsetof(KLV_AAX_AlgorithmContext, inputs) == kFieldAudioIn * sizeof(void*));
static_assert(offsetof(KLV_AAX_AlgorithmContext, meterTaps) == kFieldMeters * sizeof(void*));
static_assert(offsetof(KLV_AAX_AlgorithmContext, processor) == kFieldProcessor * sizeof(void*));
