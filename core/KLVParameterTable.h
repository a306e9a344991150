// The product's parameters: names, defaults, flags, units, steps, value texts
// and the factory presets. Everything answers from constants, so any thread
// may call these at any time.
#pragma once

// One index space serves the host parameters, the processor, the preset
// manager and the editor messages.
enum KLVParameterIndex : int {
    kParamOutput = 0,
    kParamMix = 1,
    kParamDecay = 2,
    kParamDamp = 3,
    kParamTranspose = 4,
    kParamTune = 5,
    kParamDetune = 6,
    kParamBypass = 7,
    kNumParameters = 8,

    // Indices 0..16 have per-instance state; 8..16 are reserved processor slots.
    kNumParameterSlots = 17,

    // Messages that travel on the parameter channel and are never stored.
    kParamIdOption17 = 17,
    kParamIdHints = 45,
    kParamIdZoom = 47,
    kParamIdRefresh = 57,
    kParamIdBeginGroup = 58,
    kParamIdEndGroup = 59,
};

enum KLVParameterFlags : int {
    kParamAutomatable = 1,  // published to the host, automatable, edit gestures
    kParamPublished = 2,    // reported back by the processor (no parameter here)
    kParamGlobal = 4,       // one value for the whole bank
    kParamStored = 8,       // belongs to the preset
};

inline constexpr int kNumFactoryPresets = 17;

void getParameterName(int index, char* text);
void getParameterDisplay(int index, char* text, double value);
void getParameterUnit(int index, char* text);
double getParameterDefault(int index);
int getParameterFlags(int index);
int getParameterNumSteps(int index);
int getParameterNumFineSteps(int index);

// Fills the values (8 entries) and the name of factory preset `index` where
// the pointers are not null. The bank is ignored; callers pass 0.
void getFactoryPreset(int bank, long index, double* values, char* name);
