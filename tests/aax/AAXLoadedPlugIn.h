// The AAX build, loaded once for the whole test program as a host loads it.
#pragma once

#include "AAXHostInstance.h"
#include "AAXPlugInLibrary.h"
#include "AAXRecordedDescription.h"

#include <memory>

enum AAXConfiguration { kMono = 0, kStereo = 1, kMonoToStereo = 2 };

AAXPlugInLibrary& aaxLibrary();
const AAXRecordedEffect& aaxEffect();
// A new instance of the effect in a configuration, or null (with the reason
// reported as a test failure).
std::unique_ptr<AAXHostInstance> makeAAXInstance(int configuration);
