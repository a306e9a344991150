#include "KLVTessaruneEffect.h"

#include "KLVParameterTable.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <new>

namespace {

// Line k is tuned to kLineFrequency[k] and detuned by kDetuneWeight[k] times
// 1.5 % at full Detune.
constexpr double kLineFrequency[KLVTessaruneEffect::kNumLines] = {
    110.0, 116.5406, 123.4706, 130.81277, 138.5912, 146.832378,
    155.5631, 164.81377, 174.61411, 184.99723, 195.99767, 207.652346,
};
constexpr double kDetuneWeight[KLVTessaruneEffect::kNumLines] = {
    1.11, 0.599, -1.402, -0.797, 1.65, 0.35, -1.26, -0.498, 1.48, 0.866, -1.59, -0.43,
};

constexpr double kMinSampleRate = 44100.0;
constexpr double kMaxSampleRate = 192000.0;
constexpr double kDenormalOffset = 1e-9;
constexpr double kWetLevel = 0.075;
constexpr int kClearedOnTranspose = KLVTessaruneEffect::kLineLength / 4;
constexpr std::align_val_t kRingAlignment{64};

double decayFeedback(double decay, double transposeFactor)
{
    return std::pow(std::pow(1.02, std::sqrt(decay)) / 1.0205, 1.0 / (0.25 * transposeFactor));
}

// The whole-sample delay of a line is (W + 16384) - trunc(W + 16384 - L) for
// the write position W. The rounding of the subtraction depends only on the
// binade of its result, so when the two extreme write positions agree, every
// write position gives the same delay and the read positions may just advance.
bool delayIsTheSameAtEveryPosition(double length)
{
    constexpr int lowest = KLVTessaruneEffect::kLineLength;
    constexpr int highest = 2 * KLVTessaruneEffect::kLineLength - 1;
    return lowest - static_cast<int>(lowest - length) == highest - static_cast<int>(highest - length);
}

}  // namespace

// What the inner loop works on, copied into locals for the length of a run
// of samples: nothing the loop stores into the rings can then make the
// compiler reload it. The first part is constant during a block.
struct KLVTessaruneEffect::LoopState {
    double* rings;
    double damping, feedback, mix, gain;
    double tuneTarget, detuneTarget;
    int32_t bypass;
    bool oneOutput;

    KLVDoublePair filters[kNumLinePairs];
    int32_t readPositions[kNumLines];
    int32_t writePosition;
    double tuneCurrent, detuneCurrent;
    double offset;
    bool settled;
};

KLVTessaruneEffect::KLVTessaruneEffect()
{
    const std::size_t bytes = sizeof(double) * kNumLinePairs * kPairStride;
    lineStorage = static_cast<double*>(::operator new(bytes, kRingAlignment));

    parameterValues[kParamOutput] = getParameterDefault(kParamOutput);
    gain = 4.0 * parameterValues[kParamOutput] * parameterValues[kParamOutput];
    for (int i = 1; i < kNumParameterSlots; ++i)
        setParameter(i, getParameterDefault(i));
    reset();
}

KLVTessaruneEffect::~KLVTessaruneEffect()
{
    ::operator delete(lineStorage, kRingAlignment);
}

bool KLVTessaruneEffect::setSampleRate(double rate)
{
    readPositionsSettled = false;
    if (!std::isfinite(rate) || rate <= 0.0) {
        sampleRate = kMinSampleRate;
        return false;
    }
    sampleRate = std::clamp(rate, kMinSampleRate, kMaxSampleRate);
    return sampleRate == rate;
}

void KLVTessaruneEffect::reset()
{
    std::fill(lineStorage, lineStorage + kNumLinePairs * kPairStride, 0.0);
    writePosition = kLineMask;
    // Only the first sample after a reset reads here, while the lines are silent.
    for (int k = 0; k < kNumLines; ++k)
        readPositions[k] = static_cast<int32_t>(kLineMask - 2.0 * sampleRate / kLineFrequency[k]) & kLineMask;
    for (auto& filter : filterStates)
        filter = KLVDoublePair::splat(0.0);
    tuneCurrent = tuneTarget;
    detuneCurrent = detuneTarget;
    readPositionsSettled = false;
}

void KLVTessaruneEffect::setParameter(int index, double value)
{
    if (index < 0 || index >= kNumParameters || !std::isfinite(value))
        return;
    parameterValues[index] = value;

    switch (index) {
    case kParamOutput:
        gain = 4.0 * value * value;
        break;
    case kParamMix:
        mix = value;
        break;
    case kParamDecay:
        feedback = decayFeedback(value, transposeFactor);
        break;
    case kParamDamp:
        damping = std::pow(1.84, 1.0 - value) / 1.845;
        break;
    case kParamTranspose: {
        const double semitoneStep = std::trunc(value * 48.0 + 0.5);
        const double factor = std::pow(16.0, semitoneStep / 48.0) * 0.25;
        if (factor != transposeFactor)
            changeTranspose(factor);
        break;
    }
    case kParamTune:
        tuneTarget = std::pow(1.12246, value) / 1.05946;
        if (tuneTarget != tuneCurrent)
            readPositionsSettled = false;
        break;
    case kParamDetune:
        detuneTarget = value;
        if (detuneTarget != detuneCurrent)
            readPositionsSettled = false;
        break;
    case kParamBypass:
        bypass = static_cast<int32_t>(std::clamp(std::trunc(value + 0.5), -1.0, 1.0));
        break;
    }
}

void KLVTessaruneEffect::changeTranspose(double newFactor)
{
    transposeFactor = newFactor;
    feedback = decayFeedback(parameterValues[kParamDecay], transposeFactor);
    // The first quarter of every line, wherever the write position is: what
    // sounded at the old pitch must not ring on at the new one.
    for (int pair = 0; pair < kNumLinePairs; ++pair)
        std::fill(pairRing(pair), pairRing(pair) + 2 * kClearedOnTranspose, 0.0);
    LoopState loop = loadLoopState();
    setReadPositions(loop, 0);
    storeLoopState(loop);
    readPositionsSettled = false;
}

double KLVTessaruneEffect::delayLength(int line, double tune, double detune) const
{
    const double length = (sampleRate + sampleRate * 0.015 * kDetuneWeight[line] * detune) /
                          (kLineFrequency[line] * tune * transposeFactor);
    // Hostile parameter values must not take a delay outside its line.
    return std::fmin(std::fmax(length, 1.0), kLineLength - 1.0);
}

void KLVTessaruneEffect::setReadPositions(LoopState& loop, int32_t advance) const
{
    for (int k = 0; k < kNumLines; ++k) {
        const double length = delayLength(k, loop.tuneCurrent, loop.detuneCurrent);
        loop.readPositions[k] = (static_cast<int32_t>(loop.writePosition + kLineLength - length) + advance) & kLineMask;
    }
}

bool KLVTessaruneEffect::delaysAreSettled(const LoopState& loop) const
{
    if (loop.tuneCurrent != loop.tuneTarget || loop.detuneCurrent != loop.detuneTarget)
        return false;
    for (int k = 0; k < kNumLines; ++k) {
        if (!delayIsTheSameAtEveryPosition(delayLength(k, loop.tuneCurrent, loop.detuneCurrent)))
            return false;
    }
    return true;
}

KLVTessaruneEffect::LoopState KLVTessaruneEffect::loadLoopState() const
{
    LoopState loop;
    loop.rings = lineStorage;
    loop.damping = damping;
    loop.feedback = feedback;
    loop.mix = mix;
    loop.gain = gain;
    loop.tuneTarget = tuneTarget;
    loop.detuneTarget = detuneTarget;
    loop.bypass = bypass;
    loop.oneOutput = false;
    std::copy(std::begin(filterStates), std::end(filterStates), loop.filters);
    std::copy(std::begin(readPositions), std::end(readPositions), loop.readPositions);
    loop.writePosition = writePosition;
    loop.tuneCurrent = tuneCurrent;
    loop.detuneCurrent = detuneCurrent;
    loop.offset = kDenormalOffset;
    loop.settled = readPositionsSettled;
    return loop;
}

void KLVTessaruneEffect::storeLoopState(const LoopState& loop)
{
    std::copy(std::begin(loop.filters), std::end(loop.filters), filterStates);
    std::copy(std::begin(loop.readPositions), std::end(loop.readPositions), readPositions);
    writePosition = loop.writePosition;
    tuneCurrent = loop.tuneCurrent;
    detuneCurrent = loop.detuneCurrent;
    readPositionsSettled = loop.settled;
}

// One sample through the lines: filters, writes and the wet sums, mixed with
// the dry signal. `readRow(k)` points at line k's read position in its ring
// and `writeRow` at the write position in the first ring.
template <typename ReadRow>
inline KLVDoublePair KLVTessaruneEffect::resonate(LoopState& loop, double inL, double inR, double* writeRow,
                                                  ReadRow readRow)
{
    // While bypassed the lines get no new input but their tail still rings
    // into the mix.
    KLVDoublePair dry;
    double input;
    if (loop.bypass == 0) {
        dry = KLVDoublePair::make(inL + loop.offset, inR + loop.offset);
        input = (dry.lo() + dry.hi()) * 0.5;
    } else {
        dry = KLVDoublePair::make(inL, inR);
        input = loop.offset;
    }
    loop.offset = -loop.offset;

    const KLVDoublePair dampingPair = KLVDoublePair::splat(loop.damping);
    const KLVDoublePair feedbackPair = KLVDoublePair::splat(loop.feedback);
    const KLVDoublePair inputPair = KLVDoublePair::splat(input);

    // Per pair (p, 11 - p): at line p's read position sit line p's filter
    // input and the cross-tap of line 11 - p, and the other way round at line
    // 11 - p's. No read position equals the write position, so reading before
    // the write gives what reading after it would. Even pairs hold (left,
    // right) contributions, odd pairs (right, left); each side adds them up in
    // pair order.
    KLVDoublePair even, odd;
    for (int p = 0; p < kNumLinePairs; ++p) {
        const KLVDoublePair atOwn = KLVDoublePair::load(readRow(p));
        const KLVDoublePair atPartner = KLVDoublePair::load(readRow(kNumLines - 1 - p));
        KLVDoublePair& y = loop.filters[p];
        y = y + (KLVDoublePair::loHi(atOwn, atPartner) - y) * dampingPair;
        (y * feedbackPair + inputPair).store(writeRow + p * kPairStride);
        const KLVDoublePair sum = y + KLVDoublePair::hiLo(atOwn, atPartner);
        KLVDoublePair& side = p % 2 == 0 ? even : odd;
        side = p < 2 ? sum : side + sum;
    }
    const KLVDoublePair wet = even + odd.swapped();

    return dry + (wet * KLVDoublePair::splat(kWetLevel) - dry) * KLVDoublePair::splat(loop.mix);
}

template <typename Sample>
inline void KLVTessaruneEffect::writeOutput(const LoopState& loop, KLVDoublePair out, Sample* outL, Sample* outR)
{
    if (loop.oneOutput) {
        *outL = static_cast<Sample>((out.lo() + out.hi()) * loop.gain * 0.5);
    } else {
        *outL = static_cast<Sample>(out.lo() * loop.gain);
        *outR = static_cast<Sample>(out.hi() * loop.gain);
    }
}

// While tune or detune glide, every sample recomputes the read positions from
// the smoothed values. Runs until `to`, or until the positions settle, and
// answers where it stopped.
template <typename Sample>
int KLVTessaruneEffect::runGliding(LoopState& loop, const Channels<Sample>& io, int from, int to) const
{
    int i = from;
    while (i < to && !loop.settled) {
        double* rings = loop.rings;
        const auto readRow = [&](int line) {
            return rings + pairOfLine(line) * kPairStride + 2 * loop.readPositions[line];
        };
        const KLVDoublePair out = resonate(loop, io.inL[i], io.inR[i], rings + 2 * loop.writePosition, readRow);

        const double detuneDistance = loop.detuneTarget - loop.detuneCurrent;
        if (std::fabs(detuneDistance) > 0.002)
            loop.detuneCurrent += detuneDistance * 0.00075;
        else
            loop.detuneCurrent = loop.detuneTarget;

        const double tuneDistance = loop.tuneTarget - loop.tuneCurrent;
        if (std::fabs(tuneDistance) > 0.0015)
            loop.tuneCurrent += std::clamp(tuneDistance * 0.00025, -0.00002, 0.00002);
        else
            loop.tuneCurrent = loop.tuneTarget;

        setReadPositions(loop, 1);
        loop.settled = delaysAreSettled(loop);
        loop.writePosition = (loop.writePosition + 1) & kLineMask;

        writeOutput(loop, out, io.outL + i, io.outR + i);
        ++i;
    }
    return i;
}

// With settled delays every read position moves with the write position.
// Between two wraps of any of them, each read row is a fixed distance from
// the write row, so the loop addresses all rows from one moving pointer.
template <typename Sample>
void KLVTessaruneEffect::runSettled(LoopState& state, const Channels<Sample>& io, int from, int to) const
{
    LoopState loop = state;  // in locals: the stores into the rings cannot alias it
    for (int i = from; i < to;) {
        int stretch = std::min(to - i, kLineLength - loop.writePosition);
        for (int position : loop.readPositions)
            stretch = std::min(stretch, kLineLength - position);

        std::ptrdiff_t distance[kNumLines];
        for (int k = 0; k < kNumLines; ++k)
            distance[k] = pairOfLine(k) * kPairStride + 2 * (loop.readPositions[k] - loop.writePosition);
        double* writeRow = loop.rings + 2 * loop.writePosition;
        for (int end = i + stretch; i < end; ++i, writeRow += 2) {
            const auto readRow = [&](int line) { return writeRow + distance[line]; };
            writeOutput(loop, resonate(loop, io.inL[i], io.inR[i], writeRow, readRow), io.outL + i, io.outR + i);
        }

        for (auto& position : loop.readPositions)
            position = (position + stretch) & kLineMask;
        loop.writePosition = (loop.writePosition + stretch) & kLineMask;
    }
    state = loop;
}

template <typename Sample>
void KLVTessaruneEffect::process(Sample** inputs, Sample** outputs, int numSamples)
{
    if (numSamples <= 0)
        return;
    const Channels<Sample> io{
        inputs[0],
        inputs[1] ? inputs[1] : inputs[0],
        outputs[0],
        outputs[1] ? outputs[1] : outputs[0],
    };
    LoopState loop = loadLoopState();
    loop.oneOutput = io.outL == io.outR;
    int i = runGliding(loop, io, 0, numSamples);
    if (i < numSamples)
        runSettled(loop, io, i, numSamples);
    storeLoopState(loop);
}

void KLVTessaruneEffect::processFloat(float** inputs, float** outputs, int numSamples)
{
    process(inputs, outputs, numSamples);
}

void KLVTessaruneEffect::processDouble(double** inputs, double** outputs, int numSamples)
{
    process(inputs, outputs, numSamples);
}

// Sample by sample, channel 0 before channel 1: when the outputs alias the
// inputs, the result is what hosts have always seen from this copy.
template <typename Sample>
void KLVTessaruneEffect::copyBypassed(Sample** inputs, Sample** outputs, int numSamples)
{
    const Sample* in1 = inputs[1] ? inputs[1] : inputs[0];
    Sample* out1 = outputs[1] ? outputs[1] : outputs[0];
    for (int i = 0; i < numSamples; ++i) {
        outputs[0][i] = inputs[0][i];
        out1[i] = in1[i];
    }
}

void KLVTessaruneEffect::processBypassedFloat(float** inputs, float** outputs, int numSamples)
{
    copyBypassed(inputs, outputs, numSamples);
}

void KLVTessaruneEffect::processBypassedDouble(double** inputs, double** outputs, int numSamples)
{
    copyBypassed(inputs, outputs, numSamples);
}
