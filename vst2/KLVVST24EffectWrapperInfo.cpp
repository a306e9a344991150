// What the host reads about the effect: names, labels and displays of the
// parameters, their step properties, the program names, the channel layouts
// and the product's own texts.
#include "KLVVST24EffectWrapper.h"

#include "KLVPresetManager.h"
#include "VstText.h"

#include <cstring>
#include <mutex>

namespace {

const char* const kEffectName = "KLV Tessarune";
const char* const kVendorString = "klv-plugins.example";
const char* const kProductString = "KLV Tessarune -  - free resonant reverberator";

constexpr std::size_t kShortLabelLength = 7;
constexpr int kFallbackSteps = 1000;  // for a parameter whose table gives none

int stepsOrFallback(int steps)
{
    return steps > 0 ? steps : kFallbackSteps;
}

// A preset's name as the bank holds it, terminated within its 24 bytes.
void copyPresetName(char* text, const KLVPreset& preset)
{
    copyVstText(text, preset.name, sizeof preset.name);
}

}  // namespace

void getParameterShortLabel(int index, char* text)
{
    char name[32] = {};  // the table's longest name has 9 characters
    ::getParameterName(index, name);
    copyVstText(text, name, kShortLabelLength + 1);
}

void KLVVST24EffectWrapper::getParameterLabel(int32_t index, char* text)
{
    getParameterUnit(index, text);
}

void KLVVST24EffectWrapper::getParameterDisplay(int32_t index, char* text)
{
    ::getParameterDisplay(index, text, getParameter(index));
}

void KLVVST24EffectWrapper::getParameterName(int32_t index, char* text)
{
    ::getParameterName(index, text);
}

bool KLVVST24EffectWrapper::canParameterBeAutomated(int32_t index)
{
    return (getParameterFlags(index) & kParamAutomatable) != 0;
}

bool KLVVST24EffectWrapper::getParameterProperties(int32_t index, VstParameterProperties* properties)
{
    const int steps = stepsOrFallback(getParameterNumSteps(index));
    const int fineSteps = stepsOrFallback(getParameterNumFineSteps(index));
    if (steps == 1 && fineSteps == 1) {
        properties->flags = kVstParameterIsSwitch | kVstParameterUsesFloatStep;
        properties->stepFloat = properties->smallStepFloat = properties->largeStepFloat = 1.0f;
    } else {
        properties->flags = kVstParameterUsesFloatStep;
        properties->stepFloat = properties->largeStepFloat = 1.0f / static_cast<float>(steps);
        properties->smallStepFloat = 1.0f / static_cast<float>(fineSteps);
    }
    // Hosts that ask for the properties name the parameter by their label
    // (Ardour does): it carries the whole name, the short label its cut.
    getParameterShortLabel(index, properties->shortLabel);
    char name[32] = {};  // the table's longest name has 9 characters
    ::getParameterName(index, name);
    copyVstText(properties->label, name, sizeof properties->label);
    return true;
}

void KLVVST24EffectWrapper::getProgramName(char* text)
{
    if (!presetManager) {
        copyVstText(text, programName, sizeof programName);
        return;
    }
    std::lock_guard lock(presetManager->bankLock());
    copyPresetName(text, presetManager->workingBank[presetManager->currentPreset]);
}

bool KLVVST24EffectWrapper::getProgramNameIndexed(int32_t, int32_t index, char* text)
{
    if (!presetManager || index < 0 || index >= kNumPresets)
        return false;
    std::lock_guard lock(presetManager->bankLock());
    copyPresetName(text, presetManager->workingBank[index]);
    return true;
}

bool KLVVST24EffectWrapper::setSpeakerArrangement(VstSpeakerArrangement* input, VstSpeakerArrangement* output)
{
    // The processor reads a missing second channel from the first itself.
    const int32_t in = input->numChannels;
    const int32_t out = output->numChannels;
    return (in == 1 && out == 1) || (in == 1 && out == 2) || (in == 2 && out == 2);
}

bool KLVVST24EffectWrapper::getEffectName(char* text)
{
    copyVstText(text, kEffectName, kVstEffectNameSize);
    return true;
}

bool KLVVST24EffectWrapper::getVendorString(char* text)
{
    copyVstText(text, kVendorString, kVstVendorStringSize);
    return true;
}

bool KLVVST24EffectWrapper::getProductString(char* text)
{
    copyVstText(text, kProductString, kVstProductStringSize);
    return true;
}
