/*
 * Runs the processor for each algorithm instance the host passes in one call. For every context it
 * first hands over a changed sample rate, changed parameters and waiting one-shot values, then
 * publishes the latency, processes or bypasses the audio, and finally writes the meter taps. What
 * was last handed over is remembered in the instance's private data, so unchanged values cost only
 * a comparison. The direct-data timer shares two of those fields, which is why they are accessed
 * atomically.
 */
#include "KLVAAXRenderCallbacks.h"

#include "AAX.h"
#include "KLVAAXIdentifiers.h"
#include "KLVAAXParameterTables.h"
#include "KLVBaseAudioProcessor.h"
#include "KLV_AAX_AlgorithmContext.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

constexpr int kMaxChannels = 8;
constexpr float kNoPublishedValue = 1.2345679f;  // outside the range the GUI accepts

// Fields 14 and 15 are shared with the direct-data timer, which reaches them
// through the host's direct access, one whole 32-bit word at a time.
template <typename T> T loadShared(T& value) { return std::atomic_ref<T>(value).load(std::memory_order_relaxed); }
// Relaxed order is enough for whole single words; it gives no ordering between one entry and
// another.
template <typename T> void storeShared(T& value, T v) { std::atomic_ref<T>(value).store(v, std::memory_order_relaxed); }

// The rate goes first, so the parameters that follow reach a processor already set to it.
void handOverChanges(const KLV_AAX_AlgorithmContext& context, KLVBaseAudioProcessor& processor)
{
    const float rate = *context.sampleRate;
    if (!(rate == *context.lastSampleRate)) {  // a rate that is not a number counts as changed
        *context.lastSampleRate = rate;
        processor.setSampleRate(rate);
    }

    float* applied = context.pendingValues->values;
    for (int i = 0; i < kNumParameters; ++i) {
        if (!gParameterAutomatable[1 + i])
            continue;
        const float v = *context.parameters[i];
        // Entries start at a value no packet carries, so the first render call hands over every
        // automatable parameter, even one at its default.
        if (v != loadShared(applied[i])) {
            storeShared(applied[i], v);
            processor.setParameter(i, v);
        }
    }
    for (int k = kNumParameters; k < kNumParameterSlots; ++k) {
        const float oneShot = loadShared(applied[k]);
        // Both the starting -1.666 and the -1 of a delivered value are below 0 and mean nothing
        // waits; 0 itself is a valid one-shot value.
        if (oneShot >= 0.0f) {
            processor.setParameter(k, oneShot);
            storeShared(applied[k], KLV_AAX_PendingValues::kNoOneShot);
        }
    }
}

// The taps are only ever raised here; lowering them is the host's.
void meterPeaks(float* taps, const float* input, const float* output, int numSamples)
{
    for (int s = 0; s < numSamples; ++s) {
        taps[kInputMeter] = std::max(taps[kInputMeter], std::fabs(input[s]));
        taps[kOutputMeter] = std::max(taps[kOutputMeter], std::fabs(output[s]));
    }
}

void meterPublishedValues(float* taps, KLVBaseAudioProcessor& processor)
{
    double value = 0.0;
    // Entry k goes to tap 2 + k, overwriting it instead of keeping a peak. A reported 0.5 travels
    // as 0.6.
    for (int k = 0; k < kMeterSlotListSize && gMeterSlotList[k] != -1; ++k)
        taps[kFirstPublishedMeter + k] = processor.getOutputParameter(gMeterSlotList[k], &value)
                                             ? static_cast<float>(value + kPublishedValueOffset)
                                             : kNoPublishedValue;
}

// The channel counts are fixed at compile time and must match the stems described for the
// callback.
template <int NumInputs, int NumOutputs> void render(void* const contexts[], const void* contextsEnd)
{
    for (void* const* at = contexts; at < contextsEnd; ++at) {
        const auto& context = *static_cast<const KLV_AAX_AlgorithmContext*>(*at);
        KLVBaseAudioProcessor& processor = *context.processor;
        const bool bypassed = *context.bypass != 0;
        const int numSamples = *context.bufferLength;
        float* taps = context.meterTaps[0];

        // The processor reads a null second channel as the first.
        float* inputs[kMaxChannels] = {};
        float* outputs[kMaxChannels] = {};
        std::copy_n(context.inputs, NumInputs, inputs);
        std::copy_n(context.outputs, NumOutputs, outputs);

        handOverChanges(context, processor);
        // Taken after the changes, so it reflects them; the direct-data timer passes it on to the
        // host.
        storeShared(*context.latency, static_cast<int32_t>(processor.getLatency()));

        if (bypassed)
            processor.processBypassedFloat(inputs, outputs, numSamples);
        else
            processor.processFloat(inputs, outputs, numSamples);

        // Only the first channel is metered, also in stereo.
        meterPeaks(taps, inputs[0], outputs[0], numSamples);
        meterPublishedValues(taps, processor);
    }
}

}  // namespace

void processNativeMono(void* const contexts[], const void* contextsEnd) { render<1, 1>(contexts, contextsEnd); }
void processNativeStereo(void* const contexts[], const void* contextsEnd) { render<2, 2>(contexts, contextsEnd); }
void processNativeMonoToStereo(void* const contexts[], const void* contextsEnd)
{
    render<1, 2>(contexts, contextsEnd);
}

// Actions other than removal are accepted without any work.
int32_t instanceInitProc(void* context, int32_t action)
{
    if (context && action == kAAXInstanceRemoved) {
        const auto& fields = *static_cast<const KLV_AAX_AlgorithmContext*>(context);
        // An explicit destructor call, not delete: the object lies inside the host's private data
        // block, whose memory is not ours to free.
        if (fields.processor)
            fields.processor->~KLVBaseAudioProcessor();
    }
    return kAAXSuccess;
}
