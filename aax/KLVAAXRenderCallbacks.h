// The native render callbacks of the three configurations, and the
// procedure through which the host tells of algorithm instances.
#pragma once

#include <cstdint>

void processNativeMono(void* const contexts[], const void* contextsEnd);
void processNativeStereo(void* const contexts[], const void* contextsEnd);
void processNativeMonoToStereo(void* const contexts[], const void* contextsEnd);

// When the host removes an algorithm instance, the processor that the
// parameters object placed in its private data is destroyed, so that its
// delay lines go with it.
int32_t instanceInitProc(void* context, int32_t action);
