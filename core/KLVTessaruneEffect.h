// The resonant reverberator: twelve feedback delay lines tuned to the
// semitones A2..G#3, each with a one-pole damping filter in its loop. The
// input is summed to mono into every line; left and right are cross-taps.
#pragma once

#include "KLVBaseAudioProcessor.h"
#include "KLVDoublePair.h"

#include <cstdint>

// Four lanes at a time where the processor turns out to have them: x86-64
// with AVX, chosen when an instance is made.
#if defined(__x86_64__) && defined(__GNUC__)
#define KLV_QUAD_LANES 1
#else
#define KLV_QUAD_LANES 0
#endif

class KLVTessaruneEffect final : public KLVBaseAudioProcessor {
public:
    static constexpr int kNumLines = 12;
    static constexpr int kNumLinePairs = kNumLines / 2;
    static constexpr int kLineLength = 16384;  // a power of two: positions wrap with a mask
    static constexpr int kLineMask = kLineLength - 1;

    // How many lines the inner loop takes at a time. The samples are the
    // same either way; the widest that the processor has is the default.
    enum class Lanes { Widest, Pairs };

    explicit KLVTessaruneEffect(Lanes lanes = Lanes::Widest);
    ~KLVTessaruneEffect() override;
    KLVTessaruneEffect(const KLVTessaruneEffect&) = delete;
    KLVTessaruneEffect& operator=(const KLVTessaruneEffect&) = delete;

    void processFloat(float** inputs, float** outputs, int numSamples) override;
    void processDouble(double** inputs, double** outputs, int numSamples) override;
    void processBypassedFloat(float** inputs, float** outputs, int numSamples) override;
    void processBypassedDouble(double** inputs, double** outputs, int numSamples) override;

    int getLatency() override { return 0; }
    int getTailSize() override { return static_cast<int>(sampleRate * 10.0); }
    bool setSampleRate(double rate) override;
    void reset() override;
    bool canProcessFloat() override { return true; }
    bool canProcessDouble() override { return true; }

    void setParameter(int index, double value) override;
    bool getOutputParameter(int, double*) override { return false; }

    double getReservedValue1() override { return 0.0; }
    double getReservedValue2() override { return 0.0; }

    // An input sample whose size is this or more is taken as 0, as a NaN is:
    // below it nothing in the lines or the output can overflow, at any
    // settings in 0..1. One bound per sample type.
    template <typename Sample> static double inputBound();

    // Read-only views of the state, for inspection.
    double getSampleRate() const { return sampleRate; }
    double getFeedback() const { return feedback; }
    double getTransposeFactor() const { return transposeFactor; }
    double getTuneCurrent() const { return tuneCurrent; }
    double getDetuneCurrent() const { return detuneCurrent; }
    double getLineSample(int line, int position) const { return *sampleAddress(line, position & kLineMask); }
    double getFilterState(int line) const
    {
        const KLVDoublePair& pair = filterStates[pairOfLine(line)];
        return laneOfLine(line) == 0 ? pair.lo() : pair.hi();
    }

private:
    struct LoopState;
    struct GlideSchedule;
    struct Stretch;
    struct Chunk;
    struct Glides;

    template <typename Sample> struct Channels {
        const Sample* inL;
        const Sample* inR;
        Sample* outL;
        Sample* outR;
    };

    template <typename Sample> void process(Sample** inputs, Sample** outputs, int numSamples);
    template <typename Sample> void stageInput(const Channels<Sample>& io, int from, int count, Chunk& chunk) const;
    template <typename Sample>
    void writeOutput(const Channels<Sample>& io, int from, int count, const Chunk& chunk) const;
    int runGliding(LoopState& loop, GlideSchedule& schedule, Chunk& chunk, int64_t base, int count) const;
    void runSettled(LoopState& loop, Chunk& chunk, int from, int to) const;
    static Stretch stretchAt(const LoopState& loop);
    static void placeReadRow(const LoopState& loop, int k, Stretch& rows);
    static void advance(LoopState& loop, int frames);
    template <bool Glide>
    int runKernel(LoopState& loop, Chunk& chunk, int i, int end, Stretch& rows, bool& snapped) const;
    static KLVDoublePair resonatePairs(KLVDoublePair (&filters)[kNumLinePairs], const Chunk& chunk, int i,
                                       const Stretch& rows);
    template <bool Glide>
    static int runPairs(LoopState& loop, Chunk& chunk, int i, int end, Stretch& rows, bool& snapped);
#if KLV_QUAD_LANES
    template <typename Sample>
    [[gnu::target("avx")]] int stageFours(const Sample* inL, const Sample* inR, int count, Chunk& chunk) const;
    template <typename Sample>
    [[gnu::target("avx")]] int writeFours(Sample* outL, Sample* outR, int count, const Chunk& chunk) const;
    template <bool Glide>
    [[gnu::target("avx")]] static int runQuads(LoopState& loop, Chunk& chunk, int i, int end, Stretch& rows,
                                               bool& snapped);
#endif
    void boundDrift(const LoopState& loop, GlideSchedule& schedule) const;
    unsigned recheck(LoopState& loop, GlideSchedule& schedule, int64_t lastFrame, bool snapped) const;
    template <typename Sample> static void copyBypassed(Sample** inputs, Sample** outputs, int numSamples);

    void changeTranspose(double newFactor);
    double delayLength(int line, double tune, double detune) const;
    void setReadPositions(LoopState& loop, int32_t advance) const;
    bool delaysAreSettled(const LoopState& loop) const;
    LoopState loadLoopState() const;
    void storeLoopState(const LoopState& loop);

    // Line k and line 11 - k are a pair, side by side at every position: the
    // filter of line k and the cross-tap of line 11 - k read the same one.
    // Pairs 2r and 2r + 1 share ring r, so one store of four doubles writes a
    // position of four lines.
    static int pairOfLine(int line) { return line < kNumLinePairs ? line : kNumLines - 1 - line; }
    static int laneOfLine(int line) { return line < kNumLinePairs ? 0 : 1; }
    static int pairOffset(int pair) { return (pair / 2) * kRingStride + 2 * (pair % 2); }
    double* ring(int r) const { return lineStorage + r * kRingStride; }
    double* sampleAddress(int line, int position) const
    {
        return lineStorage + pairOffset(pairOfLine(line)) + kRowSize * position + laneOfLine(line);
    }

    static constexpr int kNumRings = kNumLinePairs / 2;
    static constexpr int kRowSize = 4;  // the doubles of one position of a ring
    // The rings sit five pages and three cache lines apart beyond their
    // length: the pages that one sample reads and writes then fall into
    // different sets of the processor's address translation cache, and the
    // same position of different rings into different cache sets.
    static constexpr int kRingStride = kRowSize * kLineLength + 5 * 512 + 24;

    double sampleRate = 44100.0;
    double parameterValues[8] = {};
    double gain = 1.0;
    double mix = 0.0;
    double feedback = 0.0;
    double damping = 0.0;  // one coefficient serves all twelve filters
    double transposeFactor = 1.0;
    double tuneTarget = 1.0, tuneCurrent = 1.0;
    double detuneTarget = 0.0, detuneCurrent = 0.0;
    int32_t bypass = 0;

    double* lineStorage = nullptr;
    int32_t writePosition = 0;
    int32_t readPositions[kNumLines] = {};
    KLVDoublePair filterStates[kNumLinePairs] = {};  // (y_p, y_11-p)

    // True while the delay lengths are known not to change from one sample to
    // the next, so the read positions simply advance with the write position.
    bool readPositionsSettled = false;

    bool quadLanes = false;
};
