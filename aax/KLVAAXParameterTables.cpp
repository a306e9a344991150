#include "KLVAAXParameterTables.h"

#include <cstdio>
#include <cstring>

char* gParameterIds[kNumParameterSlots] = {};
uint8_t gParameterAutomatable[kNumParameters + 2] = {};
int32_t gMeterSlotList[kMeterSlotListSize] = {};

void buildMeterSlotList(int32_t (&list)[kMeterSlotListSize])
{
    for (int32_t& entry : list)
        entry = -1;
    int filled = 0;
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
        if (gParameterIds[i])
            continue;  // the identifiers live as long as the bundle: made once
        char name[kParameterIdSize] = {};
        getParameterName(i, name);
        char text[kParameterIdSize];
        std::snprintf(text, sizeof text, "%d: %s", i, name);
        text[kParameterIdSize - 1] = '\0';
        gParameterIds[i] = new char[kParameterIdSize];
        std::memcpy(gParameterIds[i], text, kParameterIdSize);
    }
}
