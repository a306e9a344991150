/*
 * Answers questions about parameters from two constant tables, one row per parameter and one per
 * named factory preset. The small getters find their row through info, which gives a neutral row
 * for a bad index, so they need no range check of their own. Values run from 0 to 1, and
 * getParameterDisplay turns them into decibels, percent, semitones or cents. Names and units are
 * copied without a length, so the caller's buffer must fit the longest one.
 */
#include "KLVParameterTable.h"

#include "KLVFloatToString.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

struct ParameterInfo {
    const char* name;
    double defaultValue;
    int flags;
    const char* unit;
    int numSteps;
};

constexpr int kGlobalFlags = kParamAutomatable | kParamGlobal | kParamStored;  // 13
constexpr int kPresetFlags = kParamAutomatable | kParamStored;                 // 9

// Rows stand in the order of KLVParameterIndex, since info uses the index directly; a row moved
// here would answer for another parameter.
constexpr ParameterInfo kParameters[kNumParameters] = {
    {"Output", 0.5, kGlobalFlags, " dB", 0},
    {"Mix", 0.25, kGlobalFlags, " %", 0},
    {"Decay", 0.25, kPresetFlags, " %", 0},
    {"Damp", 0.25, kPresetFlags, " %", 0},
    {"Transpose", 0.5, kPresetFlags, "", 0},
    {"Tune", 0.5, kPresetFlags, " c", 0},
    {"Detune", 0.0, kPresetFlags, " %", 0},
    {"Bypass", 0.0, kGlobalFlags, " ", 1},
};

// What every index outside 0..7 answers.
constexpr ParameterInfo kOtherParameter = {" ", 0.0, 0, "  ", 0};

const ParameterInfo& info(int index)
{
    return index >= 0 && index < kNumParameters ? kParameters[index] : kOtherParameter;
}

struct FactoryPreset {
    const char* name;
    double values[kNumParameters];
};

constexpr FactoryPreset kFactoryPresets[] = {
    {"Default", {0.5, 0.25, 0.25, 0.25, 0.5, 0.5, 0.0, 0.0}},
    {"Bright", {0.5, 0.25, 0.5, 0.05, 0.5, 0.5, 0.0, 0.0}},
    {"High", {0.5, 0.25, 0.5, 0.1, 0.75, 0.5, 0.0, 0.0}},
    {"Low & Dark", {0.5, 0.25, 0.6, 0.75, 0.25, 0.5, 0.0, 0.0}},
    {"Almost reverb", {0.5, 0.25, 0.75, 0.2, 0.0, 0.5, 0.0, 0.0}},
    {"Detuned", {0.5, 0.25, 0.6, 0.25, 0.5, 0.5, 1.0, 0.0}},
};
constexpr long kNumNamedPresets = sizeof(kFactoryPresets) / sizeof(kFactoryPresets[0]);

void writeNumber(char* text, double number)
{
    floatToString(1, text, static_cast<float>(number));
}

}  // namespace

// The longest name is "Transpose", so the buffer needs at least 10 bytes.
void getParameterName(int index, char* text)
{
    std::strcpy(text, info(index).name);
}

void getParameterUnit(int index, char* text)
{
    std::strcpy(text, info(index).unit);
}

double getParameterDefault(int index)
{
    return info(index).defaultValue;
}

int getParameterFlags(int index)
{
    return info(index).flags;
}

int getParameterNumSteps(int index)
{
    return info(index).numSteps;
}

int getParameterNumFineSteps(int index)
{
    return info(index).numSteps;
}

void getParameterDisplay(int index, char* text, double value)
{
    switch (index) {
    case kParamOutput:
        // The lowest values get a fixed text, which also keeps zero away from the logarithm. Above
        // them the square law puts 0.5 at 0 dB (4 * 0.25 = 1) and 1.0 at about 12 dB.
        if (value <= 0.00001)
            std::strcpy(text, "-oo");
        else
            writeNumber(text, 20.0 * std::log10(4.0 * value * value));
        return;
    case kParamMix:
    case kParamDecay:
    case kParamDamp:
    case kParamDetune:
        writeNumber(text, value * 100.0);
        return;
    case kParamTranspose: {
        // Truncated, not rounded: between two steps the text may show one
        // semitone less than the processor applies.
        const double semitones = std::trunc((value - 0.5) * 48.0);
        // A value of 0.75 gives 12 and reads "12 #"; 0.25 gives -12 and reads "12 b", the suffix
        // standing in for the sign.
        if (semitones > 0.0)
            std::snprintf(text, 9, "%.0f #", semitones);
        else if (semitones < 0.0)
            std::snprintf(text, 9, "%.0f b", -semitones);
        else
            std::strcpy(text, "0");
        return;
    }
    case kParamTune:
        writeNumber(text, (value - 0.5) * 200.0);
        return;
    case kParamBypass:
        std::strcpy(text, value == 0.0 ? "process" : "bypassed");
        return;
    default:
        std::strcpy(text, index < 0 ? " " : "");
        return;
    }
}

void getFactoryPreset(int /*bank*/, long index, double* values, char* name)
{
    // Indices from 6 up, like negative ones, have no row: they are called "Init" and take the
    // parameter defaults, which equal the values of "Default".
    const FactoryPreset* preset = index >= 0 && index < kNumNamedPresets ? &kFactoryPresets[index] : nullptr;
    if (name)
        std::strcpy(name, preset ? preset->name : "Init");
    if (values) {
        for (int i = 0; i < kNumParameters; ++i)
            values[i] = preset ? preset->values[i] : getParameterDefault(i);
    }
}
