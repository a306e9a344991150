// The reverb written out step by step, twelve separate lines and every read
// position recomputed at every sample: the oracle the optimised processor
// must match to the bit. It shares the processor's choices where the design
// leaves them open (the order of the wet sums, the delay-length guard).
#pragma once

#include "KLVParameterTable.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Each sample follows a fixed order: filter what the lines give, write the lines, sum the wet
// signal, move the glides, then work out the read positions for the next sample. Targets set by
// setParameter reach the current tune and detune gradually in process, or at once in reset.
class LiteralTessarune {
public:
    static constexpr int kLength = 16384;

    // The lines need their full size before the loop, because a changed transpose step clears part
    // of them. Indices 8 to 16 end at setParameter's range check without effect, and reset comes
    // last so that both glides start on their default targets.
    LiteralTessarune()
    {
        for (auto& line : lines)
            line.assign(kLength, 0.0);
        values[0] = 0.5;
        gain = 1.0;
        for (int i = 1; i < 17; ++i)
            setParameter(i, getParameterDefault(i));
        reset();
    }

    bool setSampleRate(double rate)
    {
        // Tested first because NaN would slip past both comparisons below. An infinite rate
        // therefore gives 44100, while a finite 1e300 ends at 192000.
        if (!std::isfinite(rate) || rate <= 0.0) {
            sampleRate = 44100.0;
            return false;
        }
        if (rate < 44100.0) {
            sampleRate = 44100.0;
            return false;
        }
        if (rate > 192000.0) {
            sampleRate = 192000.0;
            return false;
        }
        sampleRate = rate;
        return true;
    }

    void reset()
    {
        for (auto& line : lines)
            std::fill(line.begin(), line.end(), 0.0);
        writePosition = 16383;
        for (int k = 0; k < 12; ++k)
            readPositions[k] = static_cast<int>(16383 - 2.0 * sampleRate / kFrequency[k]);
        for (auto& y : filters)
            y = 0.0;
        tuneCurrent = tuneTarget;
        detuneCurrent = detuneTarget;
    }

    void setParameter(int index, double v)
    {
        if (index < 0 || index > 7 || !std::isfinite(v))
            return;
        values[index] = v;
        switch (index) {
        case 0: gain = 4.0 * v * v; break;
        case 1: mix = v; break;
        // For v from 0 to 1 the base stays below 1 (1.02 / 1.0205 at the top), so the loop loses
        // level. The exponent is 4 / transposeFactor: shorter loops turn more often but lose less
        // per turn, which keeps the feedback loss per second independent of the transposition.
        case 2: feedback = std::pow(std::pow(1.02, std::sqrt(v)) / 1.0205, 1.0 / (0.25 * transposeFactor)); break;
        case 3: damping = std::pow(1.84, 1.0 - v) / 1.845; break;
        case 4: {
            // Rounds to the nearest semitone step: 0.505 gives 24.74 and stays on step 24, factor
            // 1, while 0.52 gives 25.46 and moves to step 25.
            const double s = std::trunc(v * 48.0 + 0.5);
            const double factor = std::pow(16.0, s / 48.0) * 0.25;
            if (factor == transposeFactor)
                break;
            transposeFactor = factor;
            feedback = std::pow(std::pow(1.02, std::sqrt(values[2])) / 1.0205, 1.0 / (0.25 * transposeFactor));
            for (auto& line : lines)
                std::fill(line.begin(), line.begin() + 4096, 0.0);
            // No +1 here, unlike in process, because writePosition already names the next slot to
            // be written.
            for (int k = 0; k < 12; ++k)
                readPositions[k] = static_cast<int>(writePosition + 16384 - length(k)) % 16384;
            break;
        }
        case 5: tuneTarget = std::pow(1.12246, v) / 1.05946; break;
        case 6: detuneTarget = v; break;
        case 7: bypass = std::clamp(std::trunc(v + 0.5), -1.0, 1.0) != 0.0; break;
        }
    }

    template <typename Sample>
    void process(Sample** inputs, Sample** outputs, int numSamples)
    {
        if (numSamples <= 0)
            return;
        Sample* in1 = inputs[1] ? inputs[1] : inputs[0];
        Sample* out1 = outputs[1] ? outputs[1] : outputs[0];
        const bool oneOutput = out1 == outputs[0];
        // Starts positive at each call and flips per sample, so a block of odd length shifts its
        // phase against one long block. It keeps the loop fed with something nonzero during
        // silence.
        double n = 1e-9;
        for (int i = 0; i < numSamples; ++i) {
            const double inL = inputs[0][i];
            const double inR = in1[i];
            double dryL, dryR, x;
            if (!bypass) {
                dryL = inL + n;
                dryR = inR + n;
                x = (dryL + dryR) * 0.5;
            } else {
                dryL = inL;
                dryR = inR;
                x = n;
            }
            for (int k = 0; k < 12; ++k)
                filters[k] = filters[k] + (lines[k][readPositions[k]] - filters[k]) * damping;
            for (int k = 0; k < 12; ++k)
                lines[k][writePosition] = filters[k] * feedback + x;
            double s[12];
            for (int k = 0; k < 12; ++k)
                s[k] = filters[k] + lines[11 - k][readPositions[k]];
            const double wetL = ((s[0] + s[2]) + s[4]) + ((s[10] + s[8]) + s[6]);
            const double wetR = ((s[11] + s[9]) + s[7]) + ((s[1] + s[3]) + s[5]);

            double d = detuneTarget - detuneCurrent;
            if (std::fabs(d) > 0.002)
                detuneCurrent += d * 0.00075;
            else
                detuneCurrent = detuneTarget;
            n = -n;
            d = tuneTarget - tuneCurrent;
            if (std::fabs(d) > 0.0015) {
                double step = d * 0.00025;
                if (step > 0.00002)
                    step = 0.00002;
                if (step < -0.00002)
                    step = -0.00002;
                tuneCurrent += step;
            } else {
                tuneCurrent = tuneTarget;
            }
            const double outL = dryL + (wetL * 0.075 - dryL) * mix;
            const double outR = dryR + (wetR * 0.075 - dryR) * mix;
            for (int k = 0; k < 12; ++k)
                readPositions[k] = (static_cast<int>(writePosition + 16384 - length(k)) + 1) % 16384;
            if (oneOutput) {
                outputs[0][i] = static_cast<Sample>((outL + outR) * gain * 0.5);
            } else {
                outputs[0][i] = static_cast<Sample>(outL * gain);
                out1[i] = static_cast<Sample>(outR * gain);
            }
            writePosition = (writePosition + 1) % 16384;
        }
    }

private:
    static constexpr double kFrequency[12] = {110.0, 116.5406, 123.4706, 130.81277, 138.5912, 146.832378,
                                              155.5631, 164.81377, 174.61411, 184.99723, 195.99767, 207.652346};
    static constexpr double kWeight[12] = {1.11, 0.599, -1.402, -0.797, 1.65, 0.35,
                                           -1.26, -0.498, 1.48, 0.866, -1.59, -0.43};

    double length(int k) const
    {
        const double l = (sampleRate + sampleRate * 0.015 * kWeight[k] * detuneCurrent) /
                         (kFrequency[k] * tuneCurrent * transposeFactor);
        // Between 1 and 16383 samples back, a read cannot land on the slot being written. fmax
        // also turns a NaN length into 1, so the cast to an index stays defined.
        return std::fmin(std::fmax(l, 1.0), 16383.0);
    }

    double sampleRate = 44100.0;
    double values[8] = {};
    double gain = 1.0, mix = 0.0, feedback = 0.0, damping = 0.0, transposeFactor = 1.0;
    double tuneTarget = 1.0, tuneCurrent = 1.0, detuneTarget = 0.0, detuneCurrent = 0.0;
    bool bypass = false;
    std::vector<double> lines[12];
    int writePosition = 0;
    int readPositions[12] = {};
    double filters[12] = {};
};
