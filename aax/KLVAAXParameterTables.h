// The module-wide tables that translate between the product's parameter
// indices and the AAX side. Filled once when the bundle is loaded, then only
// read, from any thread.
#pragma once

#include "KLVParameterTable.h"

#include <cstdint>

inline constexpr int kParameterIdSize = 32;   // at most 31 characters and the terminating zero
inline constexpr int kMeterSlotListSize = 64;

// "%d: %s" from the index and the parameter's name: the identifier and the
// name of the index's host parameter ("4: Transpose"; "12:  " for a reserved slot).
extern char* gParameterIds[kNumParameterSlots];
// [1 + i] is non-zero when parameter i has a host parameter and a data port
// the render callbacks read; [0] and [9] are set and never read.
extern uint8_t gParameterAutomatable[kNumParameters + 2];
// The parameters the processor reports back through meters 2 and up.
extern int32_t gMeterSlotList[kMeterSlotListSize];

// The published-parameter list: in ascending order the indices 0..16 whose
// flags have kParamPublished, then -1 to the end.
void buildMeterSlotList(int32_t (&list)[kMeterSlotListSize]);

// Fills the three tables: the meter-slot list, the automatable bytes, the
// identifiers. A second call fills them with the same contents.
void fillAAXParameterTables();
