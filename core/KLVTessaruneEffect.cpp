#include "KLVTessaruneEffect.h"

#include "KLVFlushToZero.h"
#include "KLVParameterTable.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <new>

#if KLV_QUAD_LANES
#include <immintrin.h>
#endif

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
constexpr double kFullOutputGain = 4.0;  // the gain at Output 1: 4 times Output squared
constexpr int kClearedOnTranspose = KLVTessaruneEffect::kLineLength / 4;
constexpr std::align_val_t kRingAlignment{64};

// The glides: detune moves by a share of its distance to the target, tune
// likewise but by a limited step; each snaps to its target once close.
constexpr double kDetuneSnap = 0.002, kDetuneRate = 0.00075;
constexpr double kTuneSnap = 0.0015, kTuneRate = 0.00025, kTuneMaxStep = 0.00002;

// A delay length this close to a whole number is recomputed at every frame:
// far more than its rounding errors, and than the rounding of the read
// position's subtraction, can move it.
constexpr double kWholeSampleMargin = 1e-9;
constexpr double kFarAhead = 1 << 30;  // frames: beyond any block
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr unsigned kAllLines = (1u << KLVTessaruneEffect::kNumLines) - 1;

// A coefficient too small to be a normal number is silence to the ear, and
// would slow down every sample it touches.
double normalOrZero(double x)
{
    return std::fabs(x) < std::numeric_limits<double>::min() ? 0.0 : x;
}

// The lines' feedback: (1.02^sqrt(Decay) / 1.0205)^(1 / (0.25 * transpose)).
constexpr double kDecayGrowth = 1.02, kDecayDivisor = 1.0205;

double decayFeedback(double decay, double transposeFactor)
{
    return std::pow(std::pow(kDecayGrowth, std::sqrt(decay)) / kDecayDivisor, 1.0 / (0.25 * transposeFactor));
}

// An input sample whose size is the bound of its type or more is taken as 0,
// as a NaN is. From silence, at any settings in 0..1 (the adapters clamp them
// there), nothing below it can overflow:
// - a line's filter mixes what it reads into its state with a weight between
//   0 and 1, so it never leaves the range of what the line holds; a line is
//   written that state times the feedback plus the mono input, so it never
//   holds more than the input's size times 1 / (1 - feedback);
// - the feedback is largest at Decay 1 and the top transpose, factor 4, where
//   its exponent is 1;
// - each side's wet sum adds a filter state and a cross-tap of every line;
//   the mix adds the dry sample twice at most (dry + (wet * level - dry) *
//   mix); the gain multiplies that, and with one output both sides are added
//   before they are halved;
// - tune, detune and the sample rate move only the delays;
// - a factor of 2 covers the rounding on the way.
// A float output is the narrowing of a double: below the float bound it is
// finite too, and the tail of a loud float input never sounds as infinity.
constexpr double kLargestFeedback = kDecayGrowth / kDecayDivisor;
constexpr double kLineGrowth = 1.0 / (1.0 - kLargestFeedback);
constexpr double kWorstGrowth =
    2.0 * kFullOutputGain * (KLVTessaruneEffect::kNumLines * kLineGrowth * kWetLevel + 2.0);
template <typename Sample> constexpr double kInputBound = std::numeric_limits<Sample>::max() / (2.0 * kWorstGrowth);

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

// What the lines' loop works on, copied into locals for the length of a run
// of samples: nothing the loop stores into the rings can then make the
// compiler reload it. The first part is constant during a block.
struct KLVTessaruneEffect::LoopState {
    double* rings;
    double damping, feedback;
    double tuneTarget, detuneTarget;

    KLVDoublePair filters[kNumLinePairs];
    int32_t readPositions[kNumLines];
    int32_t writePosition;
    double tuneCurrent, detuneCurrent;
    bool settled;
};

// While tune or detune glide, a line's whole-sample delay changes only when
// its delay length crosses a whole number. Each line is recomputed exactly
// after the frame where it could first have crossed one, given how fast the
// glides can move it; before that its read position just advances.
struct KLVTessaruneEffect::GlideSchedule {
    double drift[kNumLines];          // how far line k's delay length can move in one frame
    int direction[kNumLines];         // +1 while it can only grow, -1 only shrink, 0 either way
    int64_t recheckAfter[kNumLines];  // the frame of the block after which line k is due
    int64_t next;                     // the earliest of them
    unsigned due;                     // the lines due then, one bit each
};

// The rows of one stretch of frames between wraps: the write row in the
// first ring, how far each line's read row sits from it, and how many frames
// the rows can advance before a ring wraps under any of them.
struct KLVTessaruneEffect::Stretch {
    double* writeRow;
    std::ptrdiff_t distance[kNumLines];
    int framesBeforeWrap;
};

// Frames staged on the stack, so that the lines' loop needs no registers for
// the host's buffers: the dry channels and the mono input that the lines
// take, then the wet pairs (left, right) that they give back.
struct KLVTessaruneEffect::Chunk {
    static constexpr int kFrames = 64;
    alignas(32) double dryLeft[kFrames];
    alignas(32) double dryRight[kFrames];
    alignas(32) double input[kFrames];
    alignas(32) KLVDoublePair wet[kFrames];
    // Read from memory at every use: registers are scarce in the lines' loop.
    KLVDoublePair damping, feedback;
};

KLVTessaruneEffect::KLVTessaruneEffect(Lanes lanes)
{
#if KLV_QUAD_LANES
    quadLanes = lanes == Lanes::Widest && __builtin_cpu_supports("avx");
#else
    static_cast<void>(lanes);
#endif
    const std::size_t bytes = sizeof(double) * kNumRings * kRingStride;
    lineStorage = static_cast<double*>(::operator new(bytes, kRingAlignment));

    parameterValues[kParamOutput] = getParameterDefault(kParamOutput);
    gain = kFullOutputGain * parameterValues[kParamOutput] * parameterValues[kParamOutput];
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
    std::fill(lineStorage, lineStorage + kNumRings * kRingStride, 0.0);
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
    value = normalOrZero(value);
    parameterValues[index] = value;

    switch (index) {
    case kParamOutput:
        gain = normalOrZero(kFullOutputGain * value * value);
        break;
    case kParamMix:
        mix = value;
        break;
    case kParamDecay:
        feedback = decayFeedback(value, transposeFactor);
        break;
    case kParamDamp:
        damping = normalOrZero(std::pow(1.84, 1.0 - value) / 1.845);
        break;
    case kParamTranspose: {
        const double semitoneStep = std::trunc(value * 48.0 + 0.5);
        const double factor = normalOrZero(std::pow(16.0, semitoneStep / 48.0) * 0.25);
        if (factor != transposeFactor)
            changeTranspose(factor);
        break;
    }
    case kParamTune:
        tuneTarget = normalOrZero(std::pow(1.12246, value) / 1.05946);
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
    for (int r = 0; r < kNumRings; ++r)
        std::fill(ring(r), ring(r) + kRowSize * kClearedOnTranspose, 0.0);
    LoopState loop = loadLoopState();
    setReadPositions(loop, 0);
    storeLoopState(loop);
    readPositionsSettled = false;
}

double KLVTessaruneEffect::delayLength(int line, double tune, double detune) const
{
    const double length = (sampleRate + sampleRate * 0.015 * kDetuneWeight[line] * detune) /
                          (kLineFrequency[line] * tune * transposeFactor);
    // Hostile parameter values must not take a delay outside its line; a
    // length that is not a number is one sample, as fmax would make it.
    return std::min(length > 1.0 ? length : 1.0, kLineLength - 1.0);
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
    loop.tuneTarget = tuneTarget;
    loop.detuneTarget = detuneTarget;
    std::copy(std::begin(filterStates), std::end(filterStates), loop.filters);
    std::copy(std::begin(readPositions), std::end(readPositions), loop.readPositions);
    loop.writePosition = writePosition;
    loop.tuneCurrent = tuneCurrent;
    loop.detuneCurrent = detuneCurrent;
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

#if KLV_QUAD_LANES
namespace {

// Four consecutive samples of one channel, widened; stored back narrowed.
[[gnu::target("avx")]] inline __m256d loadFour(const float* p) { return _mm256_cvtps_pd(_mm_loadu_ps(p)); }
[[gnu::target("avx")]] inline __m256d loadFour(const double* p) { return _mm256_loadu_pd(p); }
[[gnu::target("avx")]] inline void storeFour(float* p, __m256d v) { _mm_storeu_ps(p, _mm256_cvtpd_ps(v)); }
[[gnu::target("avx")]] inline void storeFour(double* p, __m256d v) { _mm256_storeu_pd(p, v); }

// withinBoundOrZero of KLVDoublePair, four lanes wide.
[[gnu::target("avx")]] inline __m256d withinBoundOrZero(__m256d x, double bound)
{
    const __m256d size = _mm256_andnot_pd(_mm256_set1_pd(-0.0), x);
    return _mm256_and_pd(_mm256_cmp_pd(size, _mm256_set1_pd(bound), _CMP_LT_OQ), x);
}

// The output of four frames of one channel: dry + (wet * level - dry) * mix, times the gain.
[[gnu::target("avx")]] inline __m256d mixedFour(__m256d dry, __m256d wet, __m256d mix, __m256d gain)
{
    const __m256d wetPart = _mm256_sub_pd(_mm256_mul_pd(wet, _mm256_set1_pd(kWetLevel)), dry);
    return _mm256_mul_pd(_mm256_add_pd(dry, _mm256_mul_pd(wetPart, mix)), gain);
}

}  // namespace
#endif

// The dry channels with the offset, which starts positive at every call and
// changes its sign after every sample, and the mono input of the lines. Two
// or four frames at a time: a chunk starts at an even frame, so theirs are
// +n, -n and so on. An input sample that is NaN, or of the input bound's
// size or more, is taken as silence: in the lines' feedback a NaN or an
// overflow would never leave again.
template <typename Sample>
void KLVTessaruneEffect::stageInput(const Channels<Sample>& io, int from, int count, Chunk& chunk) const
{
    const Sample* inL = io.inL + from;
    const Sample* inR = io.inR + from;
    int i = 0;
#if KLV_QUAD_LANES
    if (quadLanes)
        i = stageFours(inL, inR, count, chunk);
#endif
    constexpr double bound = kInputBound<Sample>;
    const KLVDoublePair offsets = KLVDoublePair::make(kDenormalOffset, -kDenormalOffset);
    for (; i + 1 < count; i += 2) {
        KLVDoublePair left = KLVDoublePair::loadTwo(inL + i).withinBoundOrZero(bound);
        KLVDoublePair right = KLVDoublePair::loadTwo(inR + i).withinBoundOrZero(bound);
        KLVDoublePair input = offsets;
        // While bypassed the lines get no new input but their tail still
        // rings into the mix.
        if (bypass == 0) {
            left = left + offsets;
            right = right + offsets;
            input = (left + right) * KLVDoublePair::splat(0.5);
        }
        left.storeTwo(chunk.dryLeft + i);
        right.storeTwo(chunk.dryRight + i);
        input.storeTwo(chunk.input + i);
    }
    if (i < count) {
        const KLVDoublePair frame = KLVDoublePair::make(inL[i], inR[i]).withinBoundOrZero(bound);
        const double left = frame.lo(), right = frame.hi();
        chunk.dryLeft[i] = bypass == 0 ? left + kDenormalOffset : left;
        chunk.dryRight[i] = bypass == 0 ? right + kDenormalOffset : right;
        chunk.input[i] = bypass == 0 ? (chunk.dryLeft[i] + chunk.dryRight[i]) * 0.5 : kDenormalOffset;
    }
}

template <typename Sample>
void KLVTessaruneEffect::writeOutput(const Channels<Sample>& io, int from, int count, const Chunk& chunk) const
{
    const KLVDoublePair wetLevel = KLVDoublePair::splat(kWetLevel);
    const KLVDoublePair mixPair = KLVDoublePair::splat(mix);
    const auto mixed = [&](KLVDoublePair dry, KLVDoublePair wet) { return dry + (wet * wetLevel - dry) * mixPair; };
    Sample* outL = io.outL + from;
    Sample* outR = io.outR + from;
    if (io.outL == io.outR) {
        for (int i = 0; i < count; ++i) {
            const KLVDoublePair out = mixed(KLVDoublePair::make(chunk.dryLeft[i], chunk.dryRight[i]), chunk.wet[i]);
            outL[i] = static_cast<Sample>((out.lo() + out.hi()) * gain * 0.5);
        }
        return;
    }
    int i = 0;
#if KLV_QUAD_LANES
    if (quadLanes)
        i = writeFours(outL, outR, count, chunk);
#endif
    const KLVDoublePair gainPair = KLVDoublePair::splat(gain);
    for (; i + 1 < count; i += 2) {
        const KLVDoublePair wetLeft = KLVDoublePair::los(chunk.wet[i], chunk.wet[i + 1]);
        const KLVDoublePair wetRight = KLVDoublePair::his(chunk.wet[i], chunk.wet[i + 1]);
        (mixed(KLVDoublePair::loadTwo(chunk.dryLeft + i), wetLeft) * gainPair).storeTwo(outL + i);
        (mixed(KLVDoublePair::loadTwo(chunk.dryRight + i), wetRight) * gainPair).storeTwo(outR + i);
    }
    if (i < count) {
        const KLVDoublePair out = mixed(KLVDoublePair::make(chunk.dryLeft[i], chunk.dryRight[i]), chunk.wet[i]);
        outL[i] = static_cast<Sample>(out.lo() * gain);
        outR[i] = static_cast<Sample>(out.hi() * gain);
    }
}

#if KLV_QUAD_LANES
// The same four frames at a time; answers how many frames it staged.
template <typename Sample>
[[gnu::target("avx")]] int KLVTessaruneEffect::stageFours(const Sample* inL, const Sample* inR, int count,
                                                          Chunk& chunk) const
{
    constexpr double bound = kInputBound<Sample>;
    const __m256d offsets = _mm256_set_pd(-kDenormalOffset, kDenormalOffset, -kDenormalOffset, kDenormalOffset);
    int i = 0;
    for (; i + 3 < count; i += 4) {
        __m256d left = withinBoundOrZero(loadFour(inL + i), bound);
        __m256d right = withinBoundOrZero(loadFour(inR + i), bound);
        __m256d input = offsets;
        if (bypass == 0) {
            left = _mm256_add_pd(left, offsets);
            right = _mm256_add_pd(right, offsets);
            input = _mm256_mul_pd(_mm256_add_pd(left, right), _mm256_set1_pd(0.5));
        }
        _mm256_store_pd(chunk.dryLeft + i, left);
        _mm256_store_pd(chunk.dryRight + i, right);
        _mm256_store_pd(chunk.input + i, input);
    }
    return i;
}

template <typename Sample>
[[gnu::target("avx")]] int KLVTessaruneEffect::writeFours(Sample* outL, Sample* outR, int count,
                                                          const Chunk& chunk) const
{
    const __m256d mixFour = _mm256_set1_pd(mix);
    const __m256d gainFour = _mm256_set1_pd(gain);
    int i = 0;
    for (; i + 3 < count; i += 4) {
        // (l0 r0 l1 r1) and (l2 r2 l3 r3) to (l0 l1 l2 l3) and (r0 r1 r2 r3).
        const __m256d first = _mm256_load_pd(reinterpret_cast<const double*>(chunk.wet + i));
        const __m256d second = _mm256_load_pd(reinterpret_cast<const double*>(chunk.wet + i + 2));
        const __m256d evens = _mm256_permute2f128_pd(first, second, 0x20);
        const __m256d odds = _mm256_permute2f128_pd(first, second, 0x31);
        const __m256d wetLeft = _mm256_unpacklo_pd(evens, odds), wetRight = _mm256_unpackhi_pd(evens, odds);
        storeFour(outL + i, mixedFour(_mm256_load_pd(chunk.dryLeft + i), wetLeft, mixFour, gainFour));
        storeFour(outR + i, mixedFour(_mm256_load_pd(chunk.dryRight + i), wetRight, mixFour, gainFour));
    }
    return i;
}
#endif

// The smoothed tune and detune with their targets, copied into locals of
// the lines' loop, where its stores into the rings cannot alias them.
struct KLVTessaruneEffect::Glides {
    double tune, detune;
    double tuneTarget, detuneTarget;

    explicit Glides(const LoopState& loop)
        : tune(loop.tuneCurrent), detune(loop.detuneCurrent), tuneTarget(loop.tuneTarget),
          detuneTarget(loop.detuneTarget)
    {
    }
    void store(LoopState& loop) const
    {
        loop.tuneCurrent = tune;
        loop.detuneCurrent = detune;
    }
    bool step();
};

// One sample of the tune and detune glides. True when either of them has
// just snapped to its target: a jump that the drift bounds do not cover.
inline bool KLVTessaruneEffect::Glides::step()
{
    bool snapped = false;
    const double detuneDistance = detuneTarget - detune;
    if (std::fabs(detuneDistance) > kDetuneSnap) {
        detune += detuneDistance * kDetuneRate;
    } else if (detune != detuneTarget) {
        detune = detuneTarget;
        snapped = true;
    }
    // Far from the target the step is the fixed limit: with branches rather
    // than a clamp, the next value then waits only for one addition.
    const double tuneDistance = tuneTarget - tune;
    if (std::fabs(tuneDistance) > kTuneSnap) {
        double step = tuneDistance * kTuneRate;
        if (step > kTuneMaxStep)
            step = kTuneMaxStep;
        else if (step < -kTuneMaxStep)
            step = -kTuneMaxStep;
        tune += step;
    } else if (tune != tuneTarget) {
        tune = tuneTarget;
        snapped = true;
    }
    return snapped;
}

// One sample through the lines, two at a time: filters, writes and the wet
// pair. Per pair (p, 11 - p): at line p's read position sit line p's filter
// input and the cross-tap of line 11 - p, and the other way round at line
// 11 - p's. No read position equals the write position, so reading before
// the write gives what reading after it would. Even pairs hold (left, right)
// contributions, odd pairs (right, left); each side adds them up in pair
// order.
inline KLVDoublePair KLVTessaruneEffect::resonatePairs(KLVDoublePair (&filters)[kNumLinePairs], const Chunk& chunk,
                                                       int i, const Stretch& rows)
{
    const KLVDoublePair input = KLVDoublePair::splat(chunk.input[i]);
    // The even pairs first: one running sum at a time.
    KLVDoublePair sums[2];
    for (int p : {0, 2, 4, 1, 3, 5}) {
        const KLVDoublePair atOwn = KLVDoublePair::load(rows.writeRow + rows.distance[p]);
        const KLVDoublePair atPartner = KLVDoublePair::load(rows.writeRow + rows.distance[kNumLines - 1 - p]);
        KLVDoublePair& y = filters[p];
        y = y + (KLVDoublePair::loHi(atOwn, atPartner) - y) * chunk.damping;
        (y * chunk.feedback + input).store(rows.writeRow + pairOffset(p));
        const KLVDoublePair sum = y + KLVDoublePair::hiLo(atOwn, atPartner);
        sums[p % 2] = p < 2 ? sum : sums[p % 2] + sum;
    }
    return sums[0] + sums[1].swapped();
}

template <bool Glide>
inline int KLVTessaruneEffect::runPairs(LoopState& loop, Chunk& chunk, int i, int end, Stretch& stretch,
                                        bool& snapped)
{
    // In locals: the stores into the rings cannot alias them.
    Stretch rows = stretch;
    KLVDoublePair filters[kNumLinePairs];
    std::copy(std::begin(loop.filters), std::end(loop.filters), filters);
    Glides glides(loop);
    while (i < end) {
        chunk.wet[i] = resonatePairs(filters, chunk, i, rows);
        ++i;
        rows.writeRow += kRowSize;
        if (Glide && glides.step()) {
            snapped = true;
            break;
        }
    }
    std::copy(std::begin(filters), std::end(filters), loop.filters);
    glides.store(loop);
    stretch = rows;
    return i;
}

#if KLV_QUAD_LANES
// The same four lines at a time, two pairs side by side, where the machine
// has registers of four doubles. The same operations in the same order on
// every line, so the same samples to the last bit; the pair sums even
// (0, 2, 4) and odd (1, 3, 5) build up in the lower and upper halves.
template <bool Glide>
[[gnu::target("avx")]] int KLVTessaruneEffect::runQuads(LoopState& loop, Chunk& chunk, int i, int end,
                                                        Stretch& stretch, bool& snapped)
{
    Stretch rows = stretch;
    constexpr int kQuads = kNumLinePairs / 2;
    __m256d y[kQuads];
    for (int q = 0; q < kQuads; ++q)
        y[q] = _mm256_set_m128d(loop.filters[2 * q + 1].v, loop.filters[2 * q].v);
    const __m256d damping = _mm256_set1_pd(loop.damping);
    const __m256d feedback = _mm256_set1_pd(loop.feedback);
    Glides glides(loop);
    while (i < end) {
        double* const writeRow = rows.writeRow;
        const std::ptrdiff_t* const distance = rows.distance;
        const __m256d input = _mm256_broadcast_sd(&chunk.input[i]);
        __m256d sums = _mm256_setzero_pd();
        for (int q = 0; q < kQuads; ++q) {
            const int a = 2 * q, b = 2 * q + 1;
            const __m256d atOwn = _mm256_set_m128d(_mm_load_pd(writeRow + distance[b]),
                                                   _mm_load_pd(writeRow + distance[a]));
            const __m256d atPartner = _mm256_set_m128d(_mm_load_pd(writeRow + distance[kNumLines - 1 - b]),
                                                       _mm_load_pd(writeRow + distance[kNumLines - 1 - a]));
            const __m256d filterIn = _mm256_blend_pd(atOwn, atPartner, 0b1010);
            y[q] = _mm256_add_pd(y[q], _mm256_mul_pd(_mm256_sub_pd(filterIn, y[q]), damping));
            const __m256d written = _mm256_add_pd(_mm256_mul_pd(y[q], feedback), input);
            _mm256_store_pd(writeRow + q * kRingStride, written);
            const __m256d sum = _mm256_add_pd(y[q], _mm256_shuffle_pd(atOwn, atPartner, 0b0101));
            sums = q == 0 ? sum : _mm256_add_pd(sums, sum);
        }
        const __m128d odd = _mm256_extractf128_pd(sums, 1);
        chunk.wet[i].v = _mm_add_pd(_mm256_castpd256_pd128(sums), _mm_shuffle_pd(odd, odd, 1));
        ++i;
        rows.writeRow += kRowSize;
        if (Glide && glides.step()) {
            snapped = true;
            break;
        }
    }
    for (int q = 0; q < kQuads; ++q) {
        loop.filters[2 * q].v = _mm256_castpd256_pd128(y[q]);
        loop.filters[2 * q + 1].v = _mm256_extractf128_pd(y[q], 1);
    }
    glides.store(loop);
    stretch = rows;
    return i;
}
#endif


// The rows of the present positions.
KLVTessaruneEffect::Stretch KLVTessaruneEffect::stretchAt(const LoopState& loop)
{
    Stretch rows;
    rows.writeRow = loop.rings + kRowSize * loop.writePosition;
    rows.framesBeforeWrap = kLineLength - loop.writePosition;
    for (int k = 0; k < kNumLines; ++k)
        placeReadRow(loop, k, rows);
    return rows;
}

// Line k's read row from its present read position; the stretch then ends
// no later than where that row wraps.
void KLVTessaruneEffect::placeReadRow(const LoopState& loop, int k, Stretch& rows)
{
    rows.distance[k] = pairOffset(pairOfLine(k)) + kRowSize * (loop.readPositions[k] - loop.writePosition);
    rows.framesBeforeWrap = std::min(rows.framesBeforeWrap, kLineLength - loop.readPositions[k]);
}

void KLVTessaruneEffect::advance(LoopState& loop, int frames)
{
    for (auto& position : loop.readPositions)
        position = (position + frames) & kLineMask;
    loop.writePosition = (loop.writePosition + frames) & kLineMask;
}

// Frames [from, to) of the chunk through the lines, every whole-sample delay
// unchanged on the way: every read position advances with the write position,
// so between two wraps of any ring each read row is a fixed distance from the
// write row and all rows move with one pointer. While gliding, tune and
// detune take their steps on the way, and the run ends after a sample where
// one of them snapped. Answers where it stopped.
template <bool Glide>
inline int KLVTessaruneEffect::runKernel(LoopState& loop, Chunk& chunk, int i, int end, Stretch& rows,
                                         bool& snapped) const
{
#if KLV_QUAD_LANES
    if (quadLanes)
        return runQuads<Glide>(loop, chunk, i, end, rows, snapped);
#endif
    return runPairs<Glide>(loop, chunk, i, end, rows, snapped);
}

// Frames [from, to) of the chunk with settled delays.
void KLVTessaruneEffect::runSettled(LoopState& loop, Chunk& chunk, int from, int to) const
{
    bool snapped = false;
    for (int i = from; i < to;) {
        Stretch rows = stretchAt(loop);
        const int start = i;
        i = runKernel<false>(loop, chunk, i, std::min(to, i + rows.framesBeforeWrap), rows, snapped);
        advance(loop, i - start);
    }
}

// How far each line's delay length can move in one frame from now on. Both
// glides only approach their targets, never by more than their present step,
// so tune and detune stay between their present values and their targets;
// the length (rate + spread * detune) / (frequency * tune * transpose) moves
// with each at most by its steepest slope within that range times its step.
// Each glide moves the length one way only: when the two pull opposite ways
// the length moves by no more than the larger of them.
void KLVTessaruneEffect::boundDrift(const LoopState& loop, GlideSchedule& schedule) const
{
    const double detuneStep = std::fabs(loop.detuneTarget - loop.detuneCurrent) * kDetuneRate;
    const double tuneStep = std::fmin(kTuneMaxStep, std::fabs(loop.tuneTarget - loop.tuneCurrent) * kTuneRate);
    const double lowestTune = std::fmin(loop.tuneCurrent, loop.tuneTarget);
    const double highestTune = std::fmax(loop.tuneCurrent, loop.tuneTarget);
    const bool tuneRises = loop.tuneTarget > loop.tuneCurrent;
    const bool detuneRises = loop.detuneTarget > loop.detuneCurrent;
    for (int k = 0; k < kNumLines; ++k) {
        const double spread = sampleRate * 0.015 * kDetuneWeight[k];
        const double fromNow = sampleRate + spread * loop.detuneCurrent;
        const double atTarget = sampleRate + spread * loop.detuneTarget;
        const double scale = kLineFrequency[k] * lowestTune * transposeFactor;
        const double byDetune = std::fabs(spread) * detuneStep / scale;
        const double byTune = std::fmax(std::fabs(fromNow), std::fabs(atTarget)) * tuneStep / lowestTune / scale;
        // With a positive numerator throughout, a rising tune shortens the length.
        const bool lengthensWithDetune = (spread > 0.0) == detuneRises;
        const bool opposed = fromNow > 0.0 && atTarget > 0.0 && tuneRises == lengthensWithDetune;
        const double drift = opposed ? std::fmax(byDetune, byTune) : byDetune + byTune;
        schedule.drift[k] = lowestTune > 0.0 && std::isfinite(drift) ? drift * (1.0 + 1e-6) : kInfinity;
        // Moved by one glide only, or by both the same way, the length moves
        // one way until a snap; so it does while tune pulls harder than
        // detune, which it does from then on: the detune step shrinks faster.
        const double leastByTune = std::fmin(std::fabs(fromNow), std::fabs(atTarget)) * tuneStep / highestTune /
                                   (kLineFrequency[k] * highestTune * transposeFactor);
        const int withDetune = lengthensWithDetune ? 1 : -1, withTune = tuneRises ? -1 : 1;
        schedule.direction[k] = !(fromNow > 0.0 && atTarget > 0.0) ? 0
                                : detuneStep == 0.0                ? withTune
                                : tuneStep == 0.0                  ? withDetune
                                : !opposed                         ? withDetune
                                : leastByTune > 1.05 * byDetune    ? withTune
                                                                   : 0;
    }
}

// After block frame `lastFrame`: the lines that are due (all of them after a
// snap) get their read positions from the smoothed values, exactly as every
// frame would, and the frame after which each may next have changed.
// Answers the lines whose position changed, one bit each.
unsigned KLVTessaruneEffect::recheck(LoopState& loop, GlideSchedule& schedule, int64_t lastFrame, bool snapped) const
{
    if (snapped)
        boundDrift(loop, schedule);
    const int32_t lastWrite = (loop.writePosition + kLineMask) & kLineMask;
    unsigned moved = 0;
    for (unsigned lines = snapped ? kAllLines : schedule.due; lines != 0; lines &= lines - 1) {
        const int k = std::countr_zero(lines);
        const double length = delayLength(k, loop.tuneCurrent, loop.detuneCurrent);
        const int32_t position = (static_cast<int32_t>(lastWrite + kLineLength - length) + 1) & kLineMask;
        moved |= static_cast<unsigned>(position != loop.readPositions[k]) << k;
        loop.readPositions[k] = position;
        // Until the length has moved to a whole number, the delay is
        // ceil(length) at every write position; a length that moves one
        // way can only reach the whole number on that side.
        const double fraction = length - static_cast<int32_t>(length);
        const double room = (schedule.direction[k] > 0   ? 1.0 - fraction
                             : schedule.direction[k] < 0 ? fraction
                                                         : std::min(fraction, 1.0 - fraction)) -
                            kWholeSampleMargin;
        const double frames = room / schedule.drift[k];
        schedule.recheckAfter[k] =
            lastFrame + 1 + (frames >= 1.0 ? static_cast<int64_t>(std::min(frames, kFarAhead)) : 0);
    }
    schedule.next = *std::min_element(std::begin(schedule.recheckAfter), std::end(schedule.recheckAfter));
    schedule.due = 0;
    for (int k = 0; k < kNumLines; ++k)
        schedule.due |= static_cast<unsigned>(schedule.recheckAfter[k] == schedule.next) << k;
    if (loop.tuneCurrent == loop.tuneTarget && loop.detuneCurrent == loop.detuneTarget)
        loop.settled = delaysAreSettled(loop);
    return moved;
}

// Frames of the chunk while the delays may change, until they settle or the
// chunk ends; answers where it stopped. `base` is the chunk's first frame in
// the block. The rows carry on from one recheck to the next: only the lines
// that moved get theirs anew.
int KLVTessaruneEffect::runGliding(LoopState& loop, GlideSchedule& schedule, Chunk& chunk, int64_t base,
                                   int count) const
{
    Stretch rows = stretchAt(loop);
    int i = 0;
    while (i < count && !loop.settled) {
        const int64_t dueAt = schedule.next - base;
        const int until = static_cast<int>(std::min<int64_t>({count, dueAt + 1, i + rows.framesBeforeWrap}));
        bool snapped = false;
        const int start = i;
        i = runKernel<true>(loop, chunk, i, until, rows, snapped);
        advance(loop, i - start);
        rows.framesBeforeWrap -= i - start;
        const bool due = snapped || i - 1 == dueAt;
        const unsigned moved = due ? recheck(loop, schedule, base + i - 1, snapped) : 0;
        if (rows.framesBeforeWrap == 0) {
            rows = stretchAt(loop);
        } else {
            for (unsigned lines = moved; lines != 0; lines &= lines - 1)
                placeReadRow(loop, std::countr_zero(lines), rows);
        }
    }
    return i;
}

template <typename Sample>
void KLVTessaruneEffect::process(Sample** inputs, Sample** outputs, int numSamples)
{
    if (numSamples <= 0)
        return;
    const KLVScopedFlushToZero flushToZero;
    const Channels<Sample> io{
        inputs[0],
        inputs[1] ? inputs[1] : inputs[0],
        outputs[0],
        outputs[1] ? outputs[1] : outputs[0],
    };
    LoopState loop = loadLoopState();
    // The positions of the first frame stand as they are; every line is
    // recomputed after it, from this block's targets and rates.
    GlideSchedule schedule;
    if (!loop.settled) {
        boundDrift(loop, schedule);
        std::fill(std::begin(schedule.recheckAfter), std::end(schedule.recheckAfter), 0);
        schedule.next = 0;
        schedule.due = kAllLines;
    }

    Chunk chunk;
    chunk.damping = KLVDoublePair::splat(loop.damping);
    chunk.feedback = KLVDoublePair::splat(loop.feedback);
    for (int from = 0; from < numSamples; from += Chunk::kFrames) {
        const int count = std::min(Chunk::kFrames, numSamples - from);
        stageInput(io, from, count, chunk);
        const int glided = loop.settled ? 0 : runGliding(loop, schedule, chunk, from, count);
        runSettled(loop, chunk, glided, count);
        writeOutput(io, from, count, chunk);
    }
    storeLoopState(loop);
}

template <typename Sample> double KLVTessaruneEffect::inputBound()
{
    return kInputBound<Sample>;
}
template double KLVTessaruneEffect::inputBound<float>();
template double KLVTessaruneEffect::inputBound<double>();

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
