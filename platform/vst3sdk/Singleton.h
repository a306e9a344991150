// The module's list of singletons: instances made on first use and kept for
// the life of the loaded module. When the module's statics are destroyed (at
// unload, or at exit) the list releases every instance, newest first, clears
// the pointer it was given and sets the terminated flag; from then on the
// instance functions make nothing new.
#pragma once

#include "FObject.h"

namespace Steinberg::Singleton {

// `instance` is the address of the module-wide pointer that holds one
// reference; main thread only. Ignored once terminated.
void registerInstance(FObject** instance);
bool isTerminated();
// The teardown itself; runs on its own when the module's statics go.
void terminate();

}  // namespace Steinberg::Singleton
