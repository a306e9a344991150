/*
 * Builds the lookup tables that the render callbacks and the master controller index by parameter
 * number, all derived from the product's parameter flags and names. The render callbacks read them
 * without a lock, so filling must be finished before the first render call.
 */
#include "KLVAAXParameterTables.h"

#include <cstdio>
#include <cstring>

namespace {

// The identifiers' buffers belong to the bundle, not the heap: a host that
// unloads and loads the bundle again loses nothing.
char parameterIdBuffers[kNumParameterSlots][kParameterIdSize];

}  // namespace

char* gParameterIds[kNumParameterSlots] = {};
uint8_t gParameterAutomatable[kNumParameters + 2] = {};
int32_t gMeterSlotList[kMeterSlotListSize] = {};

void buildMeterSlotList(int32_t (&list)[kMeterSlotListSize])
{
    for (int32_t& entry : list)
        entry = -1;
    int filled = 0;
    // With 17 slots at most 17 of the 64 entries are filled, so a -1 remains to stop the render
    // callbacks' loop.
    for (int index = 0; index < kNumParameterSlots; ++index)
        if ((getParameterFlags(index) & kParamPublished) && filled < kMeterSlotListSize)
            list[filled++] = index;
}

void fillAAXParameterTables()
{
    buildMeterSlotList(gMeterSlotList);

    gParameterAutomatable[0] = 1;
    for (int i = 0; i < kNumParameters; ++i)
        gParameterAutomatable[1 + i] = (getParameterFlags(i) & kParamAutomatable) ? 1 : 0;
    gParameterAutomatable[kNumParameters + 1] = 1;

    for (int i = 0; i < kNumParameterSlots; ++i) {
        char name[kParameterIdSize] = {};
        getParameterName(i, name);
        char text[kParameterIdSize];
        // A name too long for the buffer is cut, not overrun.
        std::snprintf(text, sizeof text, "%d: %s", i, name);
        text[kParameterIdSize - 1] = '\0';
        std::memcpy(parameterIdBuffers[i], text, kParameterIdSize);
        gParameterIds[i] = parameterIdBuffers[i];
    }
}
